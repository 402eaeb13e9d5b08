#pragma once
// Runs a program to its end on a screen and turns the way it ended into the
// process's exit status: 0 after end_program, 1 after a fault (reported
// through the screen's fault_stop).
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
    screen.fault_stop(fault, name);
    return 1;
  }
  return 0;
}

}  // namespace svc
