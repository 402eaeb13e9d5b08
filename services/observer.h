#pragma once
// What a program tells the platform side as it runs: a picture's screen has
// been prepared, a trial has ended. The program never asks it anything.
namespace svc {

class TrialObserver {
 public:
  virtual ~TrialObserver() = default;
  virtual void display_prepared() {}
  virtual void trial_ended() {}
};

}  // namespace svc
