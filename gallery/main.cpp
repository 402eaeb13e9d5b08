// attractor-gallery: renders the programs' pictures headless, to PNG files and a trial log.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gallery_run.h"
#include "options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  gallery::Options options;
  try {
    options = gallery::parse_options(args, svc::SystemClock());
  } catch (const gallery::UsageError& error) {
    std::cerr << "attractor-gallery: " << error.message << " (" << gallery::kUsage << ")\n";
    return 2;
  }
  try {
    return options.program == "vortell" ? gallery::run_vortell(options) : gallery::run_miranth(options);
  } catch (const std::runtime_error& error) {
    std::cerr << "attractor-gallery: " << error.what() << "\n";
    return 1;
  }
}
