#include "options.h"

#include <charconv>

namespace gallery {
namespace {

long long positive_count(const std::string& option, const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1)
    throw UsageError{option + " needs a whole number of at least 1, not '" + text + "'"};
  return value;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args, const svc::Clock& now) {
  if (args.empty()) throw UsageError{"no program given (vortell or miranth)"};
  Options options;
  options.program = args[0];
  if (options.program != "vortell" && options.program != "miranth")
    throw UsageError{"unknown program '" + options.program + "' (vortell or miranth)"};
  bool clock_given = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option != "--clock" && option != "--trials" && option != "--pictures" && option != "--out" &&
        option != "--log")
      throw UsageError{"unknown option '" + option + "'"};
    if (i + 1 >= args.size()) throw UsageError{option + " needs a value"};
    const std::string& value = args[++i];
    if (option == "--clock") {
      const auto t = svc::parse_time_of_day(value);
      if (!t) throw UsageError{"--clock needs a time of day HH:MM:SS.CC, not '" + value + "'"};
      options.clock = *t;
      clock_given = true;
    } else if (option == "--trials") {
      options.trials = positive_count(option, value);
    } else if (option == "--pictures") {
      options.pictures = positive_count(option, value);
    } else {
      if (value.empty()) throw UsageError{option + " needs a non-empty value"};
      (option == "--out" ? options.out_dir : options.log_path) = value;
    }
  }
  if (!clock_given) options.clock = now.time_of_day();
  if (!options.trials && !options.pictures) options.pictures = 1;
  return options;
}

}  // namespace gallery
