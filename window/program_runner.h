#pragma once
// Runs a program to its end on a screen and turns the way it ended into the
// process's exit status: 0 after end_program, 1 after a fault (reported
// through the screen's fault_stop); 0 when the screen ends the program while
// the report waits (a signal: the end was asked for).
#include <string_view>

#include "fault.h"
#include "screen.h"

namespace svc {

template <class Program>
int run_program(Program& program, Screen& screen, std::string_view name) {
  try {
    program.run();
  } catch (const ProgramEnded&) {
    return 0;
  } catch (const Fault& fault) {
    try {
      screen.fault_stop(fault, name);
    } catch (const ProgramEnded&) {
      return 0;
    }
    return 1;
  }
  return 0;
}

}  // namespace svc
