#include "replace_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gallery {

std::filesystem::path temporary_beside(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

void replace_file_by(const std::filesystem::path& file, const std::function<bool(std::FILE*)>& write) {
  const std::filesystem::path temporary = temporary_beside(file);
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
  errno = 0;
  bool written = write(out);
  written = std::fflush(out) == 0 && !std::ferror(out) && written;
  int error = errno;
  written = std::fclose(out) == 0 && written;
  if (!error) error = errno;
  std::error_code renamed;
  if (written) std::filesystem::rename(temporary, file, renamed);
  if (!written || renamed) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             (renamed ? renamed.message() : std::string(error ? std::strerror(error) : "write failed")));
  }
}

void replace_file(const std::filesystem::path& file, std::string_view content) {
  replace_file_by(file, [&](std::FILE* out) {
    return std::fwrite(content.data(), 1, content.size(), out) == content.size();
  });
}

}  // namespace gallery
