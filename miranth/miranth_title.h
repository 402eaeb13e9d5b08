#pragma once
// The window's title for miranth: the run (its seed and the clock that seeded
// it) and what is on view. While a trial draws, "miranth — seed 24319 ·
// 12:34:56.78 — trial 5"; once it has run all its iterations it is a picture,
// "miranth — seed 24319 · 12:34:56.78 — picture 2", which `attractor-gallery
// miranth --seed 24319 --pictures 2 --out DIR` (or --clock 12:34:56.78) writes
// as a PNG (`--trials 5` stops after trial 5).
#include <string>

#include "clock.h"
#include "observer.h"
#include "seeds.h"

namespace miranth {

// TitledScreen is any screen with set_title(detail): the window's, the web page's.
template <class TitledScreen>
class WindowTitle : public svc::TrialObserver {
 public:
  WindowTitle(TitledScreen& screen, const svc::TimeOfDay& clock)
      : screen_(screen), run_(svc::run_label(clock)) {
    screen_.set_title(run_);
  }
  void display_prepared() override {
    ++trial_;
    screen_.set_title(run_ + " \xE2\x80\x94 trial " + std::to_string(trial_));
  }
  void trial_ended(const svc::TrialSummary& trial) override {
    if (trial.is_picture)
      screen_.set_title(run_ + " \xE2\x80\x94 picture " + std::to_string(++picture_));
  }

 private:
  TitledScreen& screen_;
  std::string run_;  // "seed N · HH:MM:SS.CC"
  long long trial_ = 0;
  long long picture_ = 0;
};

}  // namespace miranth
