#pragma once
// What a program tells the platform side as it runs: a picture's screen has
// been prepared, a trial has ended (with the program's own summary of it).
// The program never asks it anything.
#include <functional>
#include <span>
#include <string_view>

namespace svc {

// Where a program writes its account of a trial, member by member, in the
// order its log line has them (the gallery writes them as JSON).
class TrialFields {
 public:
  virtual ~TrialFields() = default;
  virtual void text(std::string_view name, std::string_view value) = 0;
  virtual void whole(std::string_view name, long long value) = 0;
  virtual void real(std::string_view name, double value) = 0;
  virtual void reals(std::string_view name, std::span<const double> values) = 0;
  virtual void singles(std::string_view name, std::span<const float> values) = 0;
};

// A trial as its program sums it up when it ends.
struct TrialSummary {
  // The trial drew a picture: the screen as it is now is one.
  bool is_picture = false;
  // Writes the trial's fields: how it ended first ("end"), then the program's own.
  std::function<void(TrialFields&)> write_fields;
};

class TrialObserver {
 public:
  virtual ~TrialObserver() = default;
  virtual void display_prepared() {}
  virtual void trial_ended(const TrialSummary&) {}
};

}  // namespace svc
