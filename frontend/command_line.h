#pragma once
// Reading a command line, the same way for every command: -h/--help, --version
// and bad input end it as command_exit.h says. With CLI11, which is built into
// the commands that read a command line and nowhere else the services go.
#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/command_exit.h"
#include "frontend/command_words.h"
#include "frontend/echoed_text.h"
#include "frontend/generated/version.h"

namespace svc {

// Parses `args` (without the command's own name) into `app`, which this gives
// -h/--help and, when `has_version`, --version, then runs `check`, the
// command's own reading of what was parsed, which throws UsageError for bad
// input. Returns the exit for --help and for --version wherever they stand
// (they need nothing else the line holds), and for bad input, whether
// checked_words or `check` refused it; nothing when the command is to run.
inline std::optional<CommandExit> read_command_line(CLI::App& app, const std::vector<std::string>& args,
                                                    bool has_version, const std::function<void()>& check) {
  app.set_help_flag("-h,--help", "print this help and exit");
  bool version = false;
  if (has_version) app.add_flag("--version", version, "print the version and exit");
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "-h" || word == "--help") return CommandExit{0, app.help(), ""};
  }
  for (const std::string& word : args) {
    if (word == "--") break;
    if (has_version && word == "--version") return CommandExit{0, app.get_name() + " " + kVersion + "\n", ""};
  }
  try {
    const std::vector<std::string> words = checked_words(app, args);
    app.parse(std::vector<std::string>(words.rbegin(), words.rend()));  // CLI11 takes them last first
    check();
  } catch (const UsageError& error) {
    return usage_exit(app.get_name(), error.message);
  } catch (const CLI::ParseError& error) {  // what checked_words lets through and CLI11 refuses
    return usage_exit(app.get_name(), escaped(error.what()));
  }
  return std::nullopt;
}

}  // namespace svc
