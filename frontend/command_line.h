#pragma once
// Reading a command line, the same way for every command: -h/--help, --version
// and bad input end it as command_exit.h says. Header only, with CLI11: it is
// built into the commands that read a command line and nowhere else the
// services go.
#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "frontend/command_exit.h"
#include "frontend/generated/version.h"

namespace svc {

// A whole number from `low` to `high`, as CLI::Range checks it but with one
// message whichever CLI11 the command is built with (their wording differs).
template <typename T>
CLI::Validator whole_range(T low, T high) {
  const std::string bounds = std::to_string(low) + " to " + std::to_string(high);
  CLI::Validator range(
      [low, high, bounds](std::string& text) {
        T value{};
        if (CLI::detail::lexical_cast(text, value) && value >= low && value <= high) return std::string();
        return "Value " + text + " not in range " + bounds;
      },
      std::string(std::is_signed_v<T> ? "INT" : "UINT") + " in [" + std::to_string(low) + " - " +
          std::to_string(high) + "]");
  return range;
}

// Parses `args` (without the command's own name) into `app`, which this gives
// -h/--help and, when `has_version`, --version, then runs `check`, the
// command's own reading of what was parsed, which throws UsageError for bad
// input. Returns the exit for --help, for --version (it needs nothing else
// the line holds) and for bad input, whether CLI11 or `check` refused it;
// nothing when the command is to run.
inline std::optional<CommandExit> read_command_line(CLI::App& app, const std::vector<std::string>& args,
                                                    bool has_version, const std::function<void()>& check) {
  app.set_help_flag("-h,--help", "print this help and exit");
  bool version = false;
  if (has_version) app.add_flag("--version", version, "print the version and exit");
  const auto version_exit = [&]() -> std::optional<CommandExit> {
    if (!version) return std::nullopt;
    return CommandExit{0, app.get_name() + " " + kVersion + "\n", ""};
  };
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return CommandExit{0, app.help(), ""};
  } catch (const CLI::ParseError& error) {
    if (auto exit = version_exit()) return exit;
    return usage_exit(app.get_name(), error.what());
  }
  if (auto exit = version_exit()) return exit;
  try {
    check();
  } catch (const UsageError& error) {
    return usage_exit(app.get_name(), error.message);
  }
  return std::nullopt;
}

}  // namespace svc
