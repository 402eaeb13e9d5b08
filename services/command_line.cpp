/*
 * Parses the arguments and turns help, version and usage errors into a CommandExit, which exit_now
 * prints; an empty result lets the command go on.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "version.h"

namespace svc {

int CommandExit::exit_now() const {
  // Flushing here makes a failed write show in the stream state tested below.
  if (!out.empty()) std::cout << out << std::flush;
  if (!error.empty()) std::cerr << error << std::endl;
  return status == 0 && !std::cout ? 1 : status;  // help that could not be written is no success
}

CommandExit usage_exit(std::string_view name, std::string message) {
  // Keeps the error on one line: "bad\n" from a command x becomes "x: bad (x --help)".
  for (char& c : message)
    if (c == '\n') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  const std::string command(name);
  return {2, "", command + ": " + message + " (" + command + " --help)"};
}

std::optional<CommandExit> read_command_line(CLI::App& app, const std::vector<std::string>& args, bool has_version,
                                             const std::function<void()>& check) {
  app.set_help_flag("-h,--help", "print this help and exit");
  bool version = false;
  if (has_version) app.add_flag("--version", version, "print the version and exit");
  const auto version_exit = [&]() -> std::optional<CommandExit> {
    if (!version) return std::nullopt;
    return CommandExit{0, app.get_name() + " " + kVersion + "\n", ""};
  };
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  // CallForHelp derives from ParseError, so it has to be caught first.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return CommandExit{0, app.help(), ""};
  } catch (const CLI::ParseError& error) {
    // A --version already read when parsing fails wins over the error.
    if (auto exit = version_exit()) return exit;
    return usage_exit(app.get_name(), error.what());
  }
  if (auto exit = version_exit()) return exit;
  // Reached only when parsing succeeded without --version; exceptions other than UsageError pass
  // to the caller.
  try {
    check();
  } catch (const UsageError& error) {
    return usage_exit(app.get_name(), error.message);
  }
  return std::nullopt;
}

}  // namespace svc
