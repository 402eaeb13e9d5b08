#pragma once
// attractor-gallery poster: one picture of a run drawn again at any size.
#include <string>
#include <vector>

namespace gallery {

// The arguments after "poster"; the exit status (0, 1 when the file cannot be
// written, 2 for bad input).
int run_poster_command(const std::vector<std::string>& args);

}  // namespace gallery
