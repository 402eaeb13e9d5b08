/*
 * Shows the message of a refused command line in the window a screensaver gave. refusal_window
 * picks that window from the arguments and saver_window, and its result is the kind of place
 * show_refusal opens to show the wrapped message.
 */
#include "window/refused_command.h"

#include <algorithm>

#include "frontend/program_runner.h"  // NoWindow
#include "window/fault_display.h"
#include "window/given_window.h"

namespace window {
namespace {

constexpr std::size_t kColumns = 40;
constexpr std::size_t kMostLines = 12;

// xscreensaver's command lines write these with one dash.
bool is(const std::string& word, const char* option) { return word == option || word == option + 1; }

}  // namespace

std::optional<WindowPlace> refusal_window(const std::vector<std::string>& args, const char* saver_window) {
  bool root = false;
  std::optional<std::string> window_id;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (is(word, "--root")) root = true;
    if (is(word, "--window-id")) window_id = i + 1 < args.size() ? args[i + 1] : "";
    if (word.starts_with("--window-id=")) window_id = word.substr(word.find('=') + 1);
  }
  // An id in the arguments goes before saver_window, and that before --root; id stays empty for
  // the root window.
  std::optional<unsigned long> id;
  if (window_id) id = parse_window_id(*window_id);
  else if (saver_window && *saver_window) id = parse_window_id(saver_window);
  else if (!root) return std::nullopt;
  // An id that was given but cannot be read, as when --window-id is the last word, gives no window
  // rather than the root.
  if ((window_id || (saver_window && *saver_window)) && !id) return std::nullopt;
  return WindowPlace{WindowPlace::Kind::given_window, id};
}

std::vector<std::string> refusal_lines(const std::string& line) {
  std::vector<std::string> lines = wrapped_lines(line, kColumns);
  if (lines.size() > kMostLines) {
    lines.resize(kMostLines);
    // At most 37 characters and the three dots keep the last line within 40 columns.
    lines.back().resize(std::min(lines.back().size(), kColumns - 3));
    lines.back() += "...";
  }
  return lines;
}

int show_refusal(std::string program, const WindowPlace& place, const std::string& line) {
  WindowScreen screen(std::move(program), place, {});
  try {
    screen.show_until_answered(refusal_lines(line));
  } catch (const NoWindow&) {
    // The refusal is what the command line needs; the display can wait.
  } catch (const svc::ProgramEnded&) {
  }
  // The same status whether the message was answered, cut short by ProgramEnded or had no window.
  return 2;
}

}  // namespace window
