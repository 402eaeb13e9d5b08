#pragma once
// When the X side goes away under a window program: the connection to the
// server is lost (the server ended), or the window it was given to draw in is
// destroyed (xscreensaver's preview pane does that when another mode is
// picked). The process ends at once with one line of its own that names the
// display or the window, and status 1: the run did not end as asked, and a
// script or a log can tell that from an end by SIGTERM. Xlib's default
// handlers would print several lines about the failed request instead. A
// SIGTERM or SIGINT that came first (end_signals.h) is the end that was asked
// for, and the process ends by it.
#include <string_view>

namespace window {

// Installs the handlers for every connection the process has to X (SDL's
// included). `given_window`: the window given to draw in, 0 for none (its
// loss is named as such). Call once SDL's video has started, since that
// installs handlers of its own; SDL's later, passing ones restore these.
void handle_x_errors(std::string_view program, unsigned long given_window);

// Ends the process as handle_x_errors does when the given window is gone.
[[noreturn]] void given_window_lost();

}  // namespace window
