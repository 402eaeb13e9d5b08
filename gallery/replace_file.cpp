#include "gallery/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "gallery/temporary_files.h"

namespace gallery {

namespace {

// Makes a rename in `directory` durable: without this, after a power loss the
// directory may still name the old file, or an empty one.
void sync_directory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;  // the file is in place; only its durability is unknown
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void replace_file_by(const std::filesystem::path& file, const std::function<bool(std::FILE*)>& write) {
  const std::filesystem::path temporary = temporary_beside(file);
  std::FILE* out = nullptr;
  const TemporaryInFlight in_flight(temporary, [&] { return (out = std::fopen(temporary.c_str(), "wb")) != nullptr; });
  if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
  errno = 0;
  bool written = write(out);
  // The content reaches the disk before the rename makes it the file's.
  written = std::fflush(out) == 0 && !std::ferror(out) && ::fsync(fileno(out)) == 0 && written;
  int error = errno;
  written = std::fclose(out) == 0 && written;
  if (!error) error = errno;
  std::error_code renamed;
  if (written) std::filesystem::rename(temporary, file, renamed);
  if (!written || renamed)  // in_flight removes the temporary
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             (renamed ? renamed.message() : std::string(error ? std::strerror(error) : "write failed")));
  sync_directory(file.parent_path());
}

void replace_file(const std::filesystem::path& file, std::string_view content) {
  replace_file_by(file, [&](std::FILE* out) {
    return std::fwrite(content.data(), 1, content.size(), out) == content.size();
  });
}

void remove_stale_files(const std::filesystem::path& dir, const std::function<bool(const std::string& name)>& is_stale) {
  std::vector<std::filesystem::path> stale;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(dir, error))
    if (is_stale(item.path().filename().string())) stale.push_back(item.path());
  if (error) throw std::runtime_error("cannot list " + dir.string() + ": " + error.message());
  for (const auto& file : stale)
    if (!std::filesystem::remove(file, error) && error)
      throw std::runtime_error("cannot remove " + file.string() + ": " + error.message());
}

}  // namespace gallery
