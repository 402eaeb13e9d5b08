#pragma once
// How a command ends when it does not do its work: help or its version on
// standard output with status 0, or bad input as one line on standard error,
// "NAME: MESSAGE (NAME --help)", with status 2.
#include <iostream>
#include <string>
#include <string_view>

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
  int exit_now() const {
    if (!out.empty()) std::cout << out << std::flush;
    if (!error.empty()) std::cerr << error << std::endl;
    return status == 0 && !std::cout ? 1 : status;
  }
};

// The exit for bad input to the command `name`: its one line and status 2.
inline CommandExit usage_exit(std::string_view name, std::string message) {
  for (char& c : message)
    if (c == '\n') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  const std::string command(name);
  return {2, "", command + ": " + message + " (" + command + " --help)"};
}

}  // namespace svc
