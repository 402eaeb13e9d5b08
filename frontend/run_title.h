#pragma once
// The title of a program's run in the window and on the web page: the run
// (its seed and the clock that seeded it) and what is on view, as the
// program's TitleRule names it: "vortell — seed 24319 · 12:34:56.78 —
// picture 3", or while a miranth trial draws "… — trial 5". A picture's number
// is what `attractor-gallery PROGRAM --seed 24319 --pictures 3 --out DIR` (or
// --clock 12:34:56.78) needs to write that picture as a PNG.
#include <string>
#include <string_view>

#include "frontend/program_description.h"
#include "frontend/seeds.h"
#include "services/clock.h"
#include "services/observer.h"

namespace window {

// TitledScreen is any screen with set_title(detail): the window's, the web page's.
template <class TitledScreen>
class RunTitle : public svc::TrialObserver {
 public:
  RunTitle(TitledScreen& screen, const svc::TimeOfDay& clock, svc::TitleRule rule)
      : screen_(screen), run_(svc::run_label(clock)), rule_(rule) {
    screen_.set_title(run_);
  }

  void display_prepared() override {
    ++prepared_;
    if (rule_ == svc::TitleRule::picture_at_display) show("picture", picture_ = prepared_);
    else show("trial", prepared_);
  }
  void trial_ended(const svc::TrialSummary& trial) override {
    if (rule_ == svc::TitleRule::trial_then_picture && trial.is_picture) show("picture", ++picture_);
  }

  // The number of the last picture the title has named (0: none yet).
  long long picture() const { return picture_; }

 private:
  void show(std::string_view what, long long number) {
    screen_.set_title(run_ + " \xE2\x80\x94 " + std::string(what) + " " + std::to_string(number));  // an em dash
  }

  TitledScreen& screen_;
  std::string run_;  // "seed N · HH:MM:SS.CC"
  svc::TitleRule rule_;
  long long prepared_ = 0;  // displays prepared: pictures or trials
  long long picture_ = 0;
};

}  // namespace window
