/*
 * Takes a non-blocking flock on one file in the directory, exclusive for a writer and shared for a
 * reader, and keeps it for the object's lifetime through the open descriptor. When the lock is
 * refused, the constructor works out what kind of run holds it, closes the descriptor and throws.
 */
#include "gallery/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gallery {

DirectoryLock::DirectoryLock(const std::filesystem::path& dir, Use use) {
  const std::filesystem::path file = dir / ".atlas.lock";
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A shared flock needs no write access, so a reader can still lock an existing file that it may
  // not write.
  if (fd_ < 0 && use == Use::read) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    if (use == Use::read) return;
    throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
  }
  if (::flock(fd_, (use == Use::write ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
    // The writer's process id, for the message of a run it refuses.
    if (use == Use::write && ::ftruncate(fd_, 0) == 0) {
      const std::string pid = std::to_string(::getpid()) + "\n";
      [[maybe_unused]] const auto written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
    return;
  }
  // Kept now, since the calls below may overwrite errno.
  const int error = errno;
  // Readers alone let another reader in; a writer lets none.
  const bool read_by_a_join = use == Use::write && ::flock(fd_, LOCK_SH | LOCK_NB) == 0;
  char pid[16] = {};
  // More than one byte means at least a digit and the newline; the zeroed last byte keeps the text
  // terminated.
  const bool named = !read_by_a_join && ::pread(fd_, pid, sizeof pid - 1, 0) > 1;
  ::close(fd_);
  fd_ = -1;
  if (error != EWOULDBLOCK) throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(error));
  std::string holder = read_by_a_join ? "read by a join of shards (attractor-gallery index)"
                                      : "written by another run of attractor-gallery";
  if (named) holder += " (process " + std::string(pid, std::strcspn(pid, "\n")) + ")";
  throw std::runtime_error(dir.string() + " is being " + holder + "; wait for it to end, or give another directory");
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace gallery
