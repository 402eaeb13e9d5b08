#pragma once
// Makes the directory a command writes into (--out), with its parents, or
// says in words why it cannot: a part of the path that is a file, a symbolic
// link to nothing, or the system's reason.
#include <filesystem>

namespace gallery {

// Throws std::runtime_error naming the path and the reason.
void make_directory(const std::filesystem::path& dir);

}  // namespace gallery
