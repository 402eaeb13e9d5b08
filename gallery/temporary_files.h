#pragma once
// The temporary files that every written file passes through (its name with
// the writer's process id, beside its place), and that no ending leaves
// behind: SIGINT, SIGTERM and SIGHUP remove those in flight before the
// process ends by the signal, and a later writer removes those a process
// killed outright (kill -9, a power loss) left.
#include <filesystem>
#include <functional>

namespace gallery {

// The temporary name beside `file` that this process makes it as:
// ".NAME.PID.tmp".
std::filesystem::path temporary_beside(const std::filesystem::path& file);

// Blocks SIGINT, SIGTERM and SIGHUP (those not ignored) in every thread, and
// handles them on a thread of their own: the temporaries in flight are
// removed and the process then ends by the signal, as without a handler.
// Call once at the start of main, before any other thread is made.
void end_signals_remove_temporaries();

// A temporary from its making until it is renamed into place or removed: an
// ending signal meanwhile removes it. `make` creates the file (an open, a
// link) and is called while no signal can remove what it makes half made;
// once the process is ending, it is not called and the thread waits for the
// end. Returns what `make` returned.
class TemporaryInFlight {
 public:
  TemporaryInFlight(const std::filesystem::path& temporary, const std::function<bool()>& make);
  ~TemporaryInFlight();
  TemporaryInFlight(const TemporaryInFlight&) = delete;
  TemporaryInFlight& operator=(const TemporaryInFlight&) = delete;

  bool made() const { return made_; }

 private:
  std::filesystem::path temporary_;
  bool made_ = false;
};

// Removes the temporaries in `dir` (".NAME.PID.tmp") whose process is gone;
// those of running processes stay. Failures to remove are ignored: a
// leftover temporary is never read.
void remove_abandoned_temporaries(const std::filesystem::path& dir);

}  // namespace gallery
