#pragma once
// A poster: the program run exactly as a plain run goes, up to its K-th
// picture, the system of that trial taken as it began drawing, then drawn
// again at the poster's size by the program's own drawing (poster_system.h),
// on `jobs` threads, in chunks whose marks the canvas's order-free rule adds.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frontend/poster_canvas.h"
#include "frontend/poster_drawing.h"
#include "gallery/gallery_run.h"
#include "gallery/seed_runner.h"
#include "services/clock.h"
#include "services/fault.h"
#include "services/memory_screen.h"
#include "services/observer.h"

namespace gallery {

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
  PictureCapture(svc::MemoryScreen& screen, std::string stop_key, long long picture)
      : screen_(&screen), stop_key_(std::move(stop_key)), picture_(picture) {}
  PictureCapture(long long picture, Captured captured) : picture_(picture), captured_(std::move(captured)) {}
  void display_prepared() override { current_ = system_at_display(*this->program); }
  void trial_ended(const svc::TrialSummary& trial) override {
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
  svc::MemoryScreen* screen_ = nullptr;
  std::string stop_key_;
  long long picture_;
  Captured captured_;
  long long trials_ = 0, pictures_ = 0;
  std::optional<System> current_;
};

// Runs Program from `clock` to its `picture`-th picture.
template <class Program, class System>
CapturedPicture<System> capture_picture(const svc::TimeOfDay& clock, long long picture, std::string stop_key) {
  svc::MemoryScreen screen;
  const svc::FixedClock fixed(clock);
  PictureCapture<Program, System> capture(screen, std::move(stop_key), picture);
  Program program(screen, fixed, &capture);
  capture.program = &program;
  try {
    program.run();
  } catch (const svc::ProgramEnded&) {
  } catch (const svc::Fault& fault) {
    // A fault after the picture's trial, before the stop key was read, loses nothing.
    if (capture.result.system) return std::move(capture.result);
    capture.result.trial = capture.trials() + 1;
    capture.result.fault = std::string(fault.message());
    capture.result.place = fault.place();
  }
  return std::move(capture.result);
}

// Draws `marks` marks of the system on the canvas, a chunk at a time, on `jobs` threads.
template <class System>
void draw_poster(const System& system, svc::PosterCanvas& canvas, std::uint64_t marks, unsigned jobs) {
  canvas.set_one_writer(jobs <= 1);
  run_in_parallel(static_cast<std::size_t>(svc::poster_chunks(marks)), jobs, [&](std::size_t chunk) {
    svc::draw_poster_part(system, canvas, marks, chunk);
    return 0LL;
  });
}

}  // namespace gallery
