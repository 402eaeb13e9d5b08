#pragma once
// Reading a command line, the same way for every command: -h/--help and
// --version print to standard output with status 0, and bad input ends the
// command with one line on standard error, "NAME: MESSAGE (NAME --help)", and
// status 2.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace svc {

// Bad input that a command's own checks find once its line is parsed.
struct UsageError {
  std::string message;
};

// What a command does instead of its work: print `out` (help, version) on
// standard output and `error` (one line) on standard error, then exit with
// `status`.
struct CommandExit {
  int status = 0;
  std::string out;
  std::string error;

  // Prints out and error; returns status (1 when `out` could not be written).
  int exit_now() const;
};

// The exit for bad input to the command `name`: its one line and status 2.
CommandExit usage_exit(std::string_view name, std::string message);

// Parses `args` (without the command's own name) into `app`, which this gives
// -h/--help and, when `has_version`, --version, then runs `check`, the
// command's own reading of what was parsed, which throws UsageError for bad
// input. Returns the exit for --help, for --version (it needs nothing else
// the line holds) and for bad input, whether CLI11 or `check` refused it;
// nothing when the command is to run.
std::optional<CommandExit> read_command_line(CLI::App& app, const std::vector<std::string>& args, bool has_version,
                                             const std::function<void()>& check);

}  // namespace svc
