#include "gallery/temporary_files.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace gallery {
namespace {

// The temporaries in flight. The signal thread takes the lock and keeps it to
// the end, so that no temporary is made after it has removed those there.
struct InFlight {
  std::mutex mutex;
  std::multiset<std::string> paths;
  bool ending = false;
};

// Never destroyed: the signal thread may use it while the process exits.
InFlight& in_flight() {
  static InFlight* const registry = new InFlight;
  return *registry;
}

[[noreturn]] void end_by(int signal_number) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigemptyset(&plain.sa_mask);
  ::sigaction(signal_number, &plain, nullptr);
  sigset_t one;
  ::sigemptyset(&one);
  ::sigaddset(&one, signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);  // not reached: the signal ends the process
}

void wait_for_ending_signal(sigset_t signals) {
  int signal_number = 0;
  while (::sigwait(&signals, &signal_number) != 0) {
  }
  InFlight& registry = in_flight();
  registry.mutex.lock();
  registry.ending = true;
  for (const std::string& path : registry.paths) ::unlink(path.c_str());
  end_by(signal_number);
}

}  // namespace

std::filesystem::path temporary_beside(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
}

void end_signals_remove_temporaries() {
  sigset_t signals;
  ::sigemptyset(&signals);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal the process was started ignoring (a background job's SIGINT) stays ignored.
    struct sigaction now {};
    if (::sigaction(signal_number, nullptr, &now) == 0 && now.sa_handler != SIG_IGN)
      ::sigaddset(&signals, signal_number);
  }
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(wait_for_ending_signal, signals).detach();
}

TemporaryInFlight::TemporaryInFlight(const std::filesystem::path& temporary, const std::function<bool()>& make)
    : temporary_(temporary) {
  InFlight& registry = in_flight();
  registry.mutex.lock();  // once ending, never returns: the signal ends the process
  registry.paths.insert(temporary_.string());
  try {
    made_ = make();
  } catch (...) {
    registry.paths.erase(registry.paths.find(temporary_.string()));
    registry.mutex.unlock();
    throw;
  }
  registry.mutex.unlock();
}

TemporaryInFlight::~TemporaryInFlight() {
  InFlight& registry = in_flight();
  const std::lock_guard lock(registry.mutex);
  // Renamed into place by now, or left by a failure: then it goes.
  ::unlink(temporary_.c_str());
  registry.paths.erase(registry.paths.find(temporary_.string()));
}

void remove_abandoned_temporaries(const std::filesystem::path& dir) {
  static const std::regex kTemporary("\\..+?(?:\\.([0-9]{1,9}))?\\.tmp");
  std::vector<std::filesystem::path> abandoned;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = item.path().filename().string();
    std::smatch match;
    if (!std::regex_match(name, match, kTemporary)) continue;
    // A name without a process id is from a writer of fixed names: gone too.
    if (match[1].matched) {
      const pid_t pid = static_cast<pid_t>(std::stol(match[1]));
      if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    }
    abandoned.push_back(item.path());
  }
  for (const auto& file : abandoned) std::filesystem::remove(file, error);
}

}  // namespace gallery
