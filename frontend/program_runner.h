#pragma once
// Runs a program to its end on a screen and turns the way it ended into the
// process's exit status: 0 after end_program, 1 after a fault (reported
// through the screen's fault_stop) and 1, with one line of why, when no window
// opens. A signal that ended it (end_signals.h), while it ran or while the
// report waited, ends the process by that signal.
#include <iostream>
#include <string>
#include <string_view>

#include "frontend/end_signals.h"
#include "services/fault.h"
#include "services/screen.h"

namespace window {

// Thrown by a screen that cannot be shown at all (no display, no window to
// draw in): a problem of the machine, not a fault of the program, so the
// runner says why in one line and returns 1, with no fault report.
struct NoWindow {
  std::string why;
};

template <class Program>
int run_program(Program& program, svc::Screen& screen, std::string_view name) {
  try {
    program.run();
  } catch (const svc::ProgramEnded&) {
    end_by_the_signal();
    return 0;
  } catch (const NoWindow& no) {
    std::cerr << name << ": " << no.why << std::endl;
    return 1;
  } catch (const svc::Fault& fault) {
    try {
      screen.fault_stop(fault, name);
    } catch (const svc::ProgramEnded&) {
      end_by_the_signal();
      return 0;
    }
    return 1;
  }
  return 0;
}

}  // namespace window
