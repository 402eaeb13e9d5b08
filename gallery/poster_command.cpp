/*
 * Parses the poster command's arguments, then has the chosen program draw the poster and returns
 * its status; an exception while drawing becomes one line on standard error and status 1.
 */
#include "gallery/poster_command.h"

#include <iostream>
#include <stdexcept>

#include "gallery/poster_options.h"
#include "gallery/programs.h"

namespace gallery {

int run_poster_command(const std::vector<std::string>& args) {
  const PosterOptions options = parse_poster_options(args, svc::SystemClock(), machine_memory_bytes());
  if (options.exit_now) return options.exit.exit_now();
  try {
    // The parser has already refused unknown names, so the pointer is not null.
    return find_program(options.program)->poster(options);
  } catch (const std::exception& error) {  // the file, or memory, failed: one line, status 1
    std::cerr << "attractor-gallery: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace gallery
