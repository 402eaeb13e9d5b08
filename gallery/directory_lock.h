#pragma once
// One writer of an atlas directory at a time: an advisory lock on DIR/.atlas.lock,
// held for writing by a run that renders into DIR or a join into it, and for
// reading by a join that reads DIR as a shard. The kernel releases it when
// the process ends in any way, kill -9 too, so that it never stays stuck.
#include <filesystem>

namespace gallery {

class DirectoryLock {
 public:
  enum class Use { write, read };
  // Takes the lock on `dir` (which must exist) without waiting. When another
  // process holds it, throws std::runtime_error naming DIR and what holds it.
  // A directory where no lock file can be made (read only) is read unlocked.
  DirectoryLock(const std::filesystem::path& dir, Use use);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace gallery
