#include "frontend/end_signals.h"

#include <csignal>

namespace window {
namespace {

volatile std::sig_atomic_t signalled = 0;  // the signal that came, or 0

// The first signal is noted; a second one, when the program has not ended
// (stuck in a call that does not return, such as opening a display that does
// not answer), ends the process the default way.
extern "C" void note_end_signal(int signal) {
  if (signalled) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  signalled = signal;
}

}  // namespace

void catch_end_signals() {
  struct sigaction action {};
  action.sa_handler = note_end_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the note is all; interrupted calls carry on
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool end_signalled() { return signalled != 0; }

void end_by_the_signal() {
  const int signal = signalled;
  if (!signal) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace window
