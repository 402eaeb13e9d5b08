#pragma once
// The benchmark loop shared by both programs: a whole headless run from a
// fixed clock to its first picture, timed, with trials and iterations per second.
#include <benchmark/benchmark.h>

#include "services/clock.h"
#include "services/fault.h"
#include "services/memory_screen.h"

// Stop is the program's observer: built from the screen, given the program
// through its `program` member, counting `trials` and `iterations`, and
// pressing the program's stop key once the first picture's trial is over.
template <class Program, class Stop>
void run_to_first_picture(benchmark::State& state, const svc::Clock& clock) {
  long trials = 0;
  double iterations = 0;
  for (auto _ : state) {
    svc::MemoryScreen screen;
    Stop stop(screen);
    Program program(screen, clock, &stop);
    stop.program = &program;
    try {
      program.run();
    } catch (const svc::ProgramEnded&) {
    }
    trials += stop.trials;
    iterations += stop.iterations;
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  state.counters["trials/s"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
  state.counters["iterations/s"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
}
