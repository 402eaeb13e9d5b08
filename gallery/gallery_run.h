#pragma once
// What a gallery run does for either program: counts trials and pictures,
// writes each trial's log line and each picture's PNG when the trial ends, and
// stops the program the way a person would, by a key, once the stop rule is met.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "clock.h"
#include "fault.h"
#include "memory_screen.h"
#include "options.h"

namespace gallery {

class GalleryRun {
 public:
  // `stop_key` is the key that ends the program ("x" for vortell, "\x1b" for miranth).
  GalleryRun(const Options& options, svc::MemoryScreen& screen, std::string stop_key);
  ~GalleryRun();

  // A trial has ended. `fields` is the program's part of the log line, the
  // members between "trial" and "picture" without braces, such as
  // `"end": "limit", "iteration": 61001`. A picture trial gets the next picture
  // number and, with --out, its PNG of the screen as it is now. Trials that end
  // after the stop rule was met are not counted or written.
  void trial_ended(std::string_view fields, bool is_picture);

  // The program ended on a fault: the log's last line names it.
  void fault(const svc::Fault& fault);

  // Writes out the log; a log that could not be written throws
  // std::runtime_error, so that the run does not end as a success.
  void finish();

  long long trials_ended() const { return trials_; }
  long long pictures() const { return pictures_; }
  bool stopped() const { return stopped_; }

 private:
  const Options& options_;
  svc::MemoryScreen& screen_;
  std::string stop_key_;
  std::FILE* log_ = nullptr;
  bool own_log_ = false;
  long long trials_ = 0;
  long long pictures_ = 0;
  bool stopped_ = false;
};

// A real written so that it reads back as the same double (shortest form).
std::string json_real(double v);
// A JSON string literal.
std::string json_string(std::string_view s);

// Program entry points: each runs its program on a memory screen and returns
// the exit status (0, or 1 after a fault).
int run_vortell(const Options& options);
int run_miranth(const Options& options);

// Runs Program on a memory screen from the options' clock, with a Log observer
// (constructed from the GalleryRun, given the program through its `program`
// member) that writes the trial lines. A fault ends the log and is reported on
// standard error.
template <class Program, class Log>
int run_gallery(const Options& options, std::string_view name, std::string stop_key) {
  svc::MemoryScreen screen;
  const svc::FixedClock clock(options.clock);
  GalleryRun run(options, screen, std::move(stop_key));
  Log log(run);
  Program program(screen, clock, &log);
  log.program = &program;
  int status = 0;
  try {
    program.run();
  } catch (const svc::ProgramEnded&) {
  } catch (const svc::Fault& fault) {
    run.fault(fault);
    std::cerr << svc::fault_report(fault, name) << std::flush;
    status = 1;
  }
  run.finish();
  return status;
}

}  // namespace gallery
