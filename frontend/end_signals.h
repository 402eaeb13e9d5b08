#pragma once
// SIGTERM and SIGINT end a window program at once and quietly: the handler
// only notes the signal, and the window screen looks at the note wherever it
// waits or paces (at least every 50 ms), then closes its window and ends the
// program, which then ends by that signal itself, as a program with no
// handler would (xscreensaver ends its display modes with SIGTERM and counts
// only that as a normal end). A second signal, while the first is still
// unanswered, kills the process at once.
namespace window {

// Installs the handler; the earlier in main, the fewer moments a signal still
// kills the process the default way.
void catch_end_signals();

// True once SIGTERM or SIGINT has come (after catch_end_signals).
bool end_signalled();

// After the window is closed: ends the process by the signal that came, the
// default way. Returns when none came.
void end_by_the_signal();

}  // namespace window
