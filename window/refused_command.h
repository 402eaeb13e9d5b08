#pragma once
// A window program told to draw in a given window (--window-id,
// XSCREENSAVER_WINDOW, --root) that refuses its command line: the one-line
// reason, already on standard error, is shown in that window too and stays
// there until the program is ended. Whoever looks at the saver, or at its
// preview pane, sees why nothing is drawn, where an exit at once would show
// only xscreensaver's "crashed" or "No Preview Available".
#include <optional>
#include <string>
#include <vector>

#include "window/window_screen.h"

namespace window {

// The given window the words name, in a run's order (--window-id, else
// XSCREENSAVER_WINDOW, else --root for the root window), read word by word
// since the line as a whole was refused. Nothing for a window or full screen
// of the program's own, or when the window's id is itself what is wrong.
std::optional<WindowPlace> refusal_window(const std::vector<std::string>& args, const char* saver_window);

// The lines in which the window shows a refusal's one line: wrapped at 40
// columns, those of the PC's wide text mode, so that the glyphs stay readable
// in a preview pane of 300 pixels; at most 12, the last cut short with "...".
std::vector<std::string> refusal_lines(const std::string& line);

// Shows `line` in the window at `place` until a signal ends the program, then
// returns 2, the status of a refused command line (which xscreensaver's log
// then names); returns 2 at once when no window opens.
int show_refusal(std::string program, const WindowPlace& place, const std::string& line);

}  // namespace window
