#include "gallery/make_directory.h"

#include <stdexcept>
#include <string>

#include "frontend/echoed_text.h"

namespace gallery {

namespace fs = std::filesystem;

void make_directory(const fs::path& dir) {
  const std::string name = svc::echoed(dir.string());
  if (dir.empty()) throw std::runtime_error("cannot make a directory of no name");
  // create_directories says only "File exists" for a part that is a file or
  // a dangling link: look at each part that is there first.
  fs::path part;
  for (const fs::path& step : dir) {
    part /= step;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(part, error);
    if (error || status.type() == fs::file_type::not_found) break;
    if (fs::is_directory(part, error)) continue;
    if (fs::is_symlink(status) && !fs::exists(part, error))
      throw std::runtime_error("cannot make the directory " + name + ": " + svc::echoed(part.string()) +
                               " is a symbolic link to " + svc::echoed(fs::read_symlink(part, error).string()) +
                               ", which does not exist");
    throw std::runtime_error("cannot make the directory " + name + ": " + svc::echoed(part.string()) +
                             " is a file, not a directory");
  }
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) throw std::runtime_error("cannot make the directory " + name + ": " + error.message());
}

}  // namespace gallery
