#pragma once
// The system of a run's K-th picture: the program run exactly as a plain run
// goes, on a memory screen, up to that picture, its trial's system taken as it
// began drawing (the program's poster_system.h). What every poster is drawn
// from: the poster command's, an atlas's, the page's.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "frontend/program_watcher.h"
#include "services/clock.h"
#include "services/fault.h"
#include "services/memory_screen.h"
#include "services/observer.h"

namespace svc {

// The K-th picture of a run: its trial and system, or the fault that ended
// the run first (with the trial it happened in).
template <class System>
struct CapturedPicture {
  std::optional<System> system;
  long long trial = 0;
  std::string fault, place;
};

// The observer of a poster's run. It reads the program's state when the
// display is prepared and when the picture's trial ends, and then presses the
// program's stop key, or, watching a run that another observer stops (an
// atlas's seed), hands the system to `captured`; the program is told nothing
// back.
template <class Program, class System>
class PictureCapture : public ProgramWatcher<Program> {
 public:
  using Captured = std::function<void(const System& system, long long trial)>;
  PictureCapture(MemoryScreen& screen, std::string stop_key, long long picture)
      : screen_(&screen), stop_key_(std::move(stop_key)), picture_(picture) {}
  PictureCapture(long long picture, Captured captured) : picture_(picture), captured_(std::move(captured)) {}
  void display_prepared() override { current_ = system_at_display(*this->program); }
  void trial_ended(const TrialSummary& trial) override {
    if (result.system) return;
    ++trials_;
    if (!trial.is_picture || ++pictures_ < picture_) return;
    finish_system(*current_, *this->program);
    result.system = std::move(current_);
    result.trial = trials_;
    if (screen_) screen_->push_key(stop_key_);
    if (captured_) captured_(*result.system, result.trial);
  }
  CapturedPicture<System> result;
  long long trials() const { return trials_; }

 private:
  MemoryScreen* screen_ = nullptr;
  std::string stop_key_;
  long long picture_;
  Captured captured_;
  long long trials_ = 0, pictures_ = 0;
  std::optional<System> current_;
};

// Runs Program from `clock` to its `picture`-th picture.
template <class Program, class System>
CapturedPicture<System> capture_picture(const TimeOfDay& clock, long long picture, std::string stop_key) {
  MemoryScreen screen;
  const FixedClock fixed(clock);
  PictureCapture<Program, System> capture(screen, std::move(stop_key), picture);
  Program program(screen, fixed, &capture);
  capture.program = &program;
  try {
    program.run();
  } catch (const ProgramEnded&) {
  } catch (const Fault& fault) {
    // A fault after the picture's trial, before the stop key was read, loses nothing.
    if (capture.result.system) return std::move(capture.result);
    capture.result.trial = capture.trials() + 1;
    capture.result.fault = std::string(fault.message());
    capture.result.place = fault.place();
  }
  return std::move(capture.result);
}

}  // namespace svc
