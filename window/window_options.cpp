/*
 * Turns the command line and the screensaver's environment into WindowOptions, or into an exit
 * that carries its message. Option values are first taken as plain text; the check lambda then
 * converts them, and throws a UsageError at the first one it refuses. The place to draw is settled
 * last, by a fixed order of precedence. The overload for main only gathers the arguments, the
 * environment and the system clock, so the other one works on nothing but what it is handed.
 */
#include "window/window_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>

#include "frontend/command_line.h"
#include "frontend/echoed_text.h"
#include "frontend/number_text.h"
#include "frontend/seeds.h"
#include "window/given_window.h"

namespace window {

svc::PacingProfile WindowOptions::pacing(const svc::PacingProfile& program) const {
  return paced(program, pace, hold_seconds);
}

WindowCommand read_window_command(const svc::ProgramDescription& program, const std::vector<std::string>& args,
                                  const char* saver_window, const svc::Clock& now) {
  const std::string name(program.name);
  CLI::App app(name + ": " + std::string(program.about) + ", in a window", name);
  bool fullscreen = false, root = false;
  std::string clock_text, seed_text, window_text;
  // The option pointers are kept because count() tells an option that was given from one left out,
  // which the text alone cannot: an empty value leaves it as empty as no option does.
  CLI::Option* clock_option =
      app.add_option("--clock", clock_text, "start from this time of day instead of now")->type_name("HH:MM:SS.CC");
  CLI::Option* seed_option =
      app.add_option("--seed", seed_text, "start the run of this seed (0-65535), as its earliest clock does")
          ->type_name("N");
  // The defaults are text too, so they pass through the same conversion as a value the user types.
  std::string pace_text = "1", hold_text = "2";
  app.add_option("--pace", pace_text, "draw F times as fast as the old machine did (0.1-10; default 1: a picture in about 7 s)")
      ->type_name("F");
  app.add_option("--hold", hold_text, "keep a finished picture on view at least this long (0-3600; default 2)")
      ->type_name("SECONDS");
  std::string resolution_text = "screen";
  app.add_option("--resolution", resolution_text,
                 "screen: the 320 x 200 screen, scaled (the default); full: each picture drawn at the window's own "
                 "pixel size as it grows, the same run")
      ->type_name("screen|full");
  app.add_flag("--fullscreen", fullscreen, "fill the whole screen, the picture 4:3 on black");
  app.add_flag("--root", root, "as a screensaver: draw in the root window (or in XSCREENSAVER_WINDOW), no keys");
  CLI::Option* window_option =
      app.add_option("--window-id", window_text, "draw in this X window (0x-hex or decimal), as a screensaver, no keys")
          ->type_name("ID");
  // In the title example a space follows each group of hex escapes; a digit or a letter from a to
  // f straight after one would be read as part of the escape.
  app.footer(std::string(program.ends_by) +
             " SIGTERM or SIGINT ends it at once: it closes its window and ends by that signal (a second one kills it).\n"
             "With XSCREENSAVER_WINDOW set (as xscreensaver runs its programs) it draws in that X window and takes no keys.\n"
             "The title names the run, e.g. '" + name + " \xE2\x80\x94 seed 24319 \xC2\xB7 12:34:56.78 \xE2\x80\x94 picture 3';\n"
             "attractor-gallery " + name + " --seed 24319 --pictures 3 --out DIR writes that picture as a PNG.");

  WindowOptions options;
  // Reads the texts through references, so it must run after the parse has filled them. It fills
  // `options` as it goes, and these are returned only when no exit came back.
  const auto check = [&] {
    const svc::RunClock run = svc::choose_run_clock(clock_option->count() ? &clock_text : nullptr,
                                                    seed_option->count() ? &seed_text : nullptr, now);
    if (!run.clock) throw svc::UsageError{run.error};
    options.clock = *run.clock;
    const auto pace = svc::real_number(pace_text, 0.1, 10);
    if (!pace) throw svc::UsageError{"--pace needs a number from 0.1 to 10, not " + svc::echoed(pace_text)};
    const auto hold = svc::real_number(hold_text, 0, 3600);
    if (!hold) throw svc::UsageError{"--hold needs a number of seconds from 0 to 3600, not " + svc::echoed(hold_text)};
    if (resolution_text != "screen" && resolution_text != "full")
      throw svc::UsageError{"--resolution needs screen or full, not " + svc::echoed(resolution_text)};
    // Only the two accepted words get this far, so false means "screen".
    options.full_resolution = resolution_text == "full";
    options.pace = *pace;
    options.hold_seconds = *hold;

    // xscreensaver-settings names its preview pane on the command line, the
    // daemon its window in the environment; the command line comes first.
    if (window_option->count()) {
      const auto id = parse_window_id(window_text);
      if (!id) throw svc::UsageError{"--window-id needs an X window id, 0x-hex or decimal, not " + svc::echoed(window_text)};
      if (fullscreen) throw svc::UsageError{"--window-id and --fullscreen exclude each other"};
      options.place = {WindowPlace::Kind::given_window, id};
    } else if (saver_window && *saver_window) {
      // An id from the environment decides the place before --root and --fullscreen are looked at:
      // with both it and --fullscreen set, the program draws in the given window and no error is
      // raised. An empty variable counts as unset.
      const auto id = parse_window_id(saver_window);
      if (!id) throw svc::UsageError{"XSCREENSAVER_WINDOW is not an X window id: " + svc::echoed(saver_window)};
      options.place = {WindowPlace::Kind::given_window, id};
    } else if (root) {
      if (fullscreen) throw svc::UsageError{"--root and --fullscreen exclude each other"};
      // given_window without an id stands for the root window.
      options.place = {WindowPlace::Kind::given_window, std::nullopt};
    } else if (fullscreen) {
      // With none of these, `place` keeps its default, a window of its own.
      options.place = {WindowPlace::Kind::fullscreen, std::nullopt};
    }
  };
  // xscreensaver's command lines write these with one dash.
  std::vector<std::string> words;
  // Only these exact words gain a dash: "-window-id 0x1a" becomes "--window-id 0x1a", its value
  // being a word of its own. Left as it is, "-root" would be read as the short option -r.
  for (const std::string& word : args) words.push_back(word == "-root" || word == "-window-id" ? "-" + word : word);
  // An exit leaves `options` empty, and that is how run_in_window tells it from a run.
  if (auto exit = svc::read_command_line(app, words, /*has_version=*/true, check)) return {*exit, std::nullopt};
  return {{}, options};
}

WindowCommand read_window_command(const svc::ProgramDescription& program, int argc, char** argv) {
  // Skips the command name; std::min keeps the range valid and empty when argc is 0, where argv +
  // 1 would lie past its end.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  return read_window_command(program, args, std::getenv("XSCREENSAVER_WINDOW"), svc::SystemClock());
}

}  // namespace window
