#pragma once
// The window's title for vortell: the run (its seed and the clock that seeded
// it) and the number of the picture on view, "vortell — seed 24319 ·
// 12:34:56.78 — picture 3", which is what `attractor-gallery vortell --seed
// 24319 --pictures 3 --out DIR` (or --clock 12:34:56.78) needs to write that
// picture as a PNG. A picture is a trial that prepared the display
// (reached iteration 1000); it stays on view until the next one.
#include <string>

#include "clock.h"
#include "observer.h"
#include "seeds.h"

namespace vortell {

// TitledScreen is any screen with set_title(detail): the window's, the web page's.
template <class TitledScreen>
class WindowTitle : public svc::TrialObserver {
 public:
  WindowTitle(TitledScreen& screen, const svc::TimeOfDay& clock)
      : screen_(screen), run_(svc::run_label(clock)) {
    screen_.set_title(run_);
  }
  void display_prepared() override {
    ++picture_;
    screen_.set_title(run_ + " \xE2\x80\x94 picture " + std::to_string(picture_));
  }

 private:
  TitledScreen& screen_;
  std::string run_;  // "seed N · HH:MM:SS.CC"
  long long picture_ = 0;
};

}  // namespace vortell
