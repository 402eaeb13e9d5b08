#pragma once
// Files that no reader, and no interruption, ever sees half written: each is
// written beside its place under a temporary name and renamed there; and the
// removal of files a rewritten set no longer has.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "gallery/temporary_files.h"

namespace gallery {

// Writes `file` through `write` (false when it failed) into its temporary,
// then renames that into place; throws std::runtime_error "cannot write FILE:
// REASON", leaving `file` as it was and no temporary, when it cannot.
void replace_file_by(const std::filesystem::path& file, const std::function<bool(std::FILE*)>& write);

// replace_file_by with `content` as the whole file.
void replace_file(const std::filesystem::path& file, std::string_view content);

// Removes the files of `dir` whose names `is_stale` picks; throws
// std::runtime_error "cannot list DIR: REASON" or "cannot remove FILE: REASON".
void remove_stale_files(const std::filesystem::path& dir, const std::function<bool(const std::string& name)>& is_stale);

}  // namespace gallery
