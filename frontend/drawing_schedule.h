#pragma once
// How a drawing at full resolution keeps up with the exact picture it
// follows: the chunks due when the exact picture has grown so far, and how
// often its partial state may be turned into colours. No window here: the
// window and the page call these at their frames.
#include <cstdint>

namespace svc {

// How far the exact picture has grown: `done` of the `whole` steps of a trial
// that runs to its end.
struct PictureProgress {
  std::uint64_t done = 0, whole = 1;
};

// Of a drawing of `chunks` chunks, how many are due at `progress`: the same
// share of the chunks, rounded down, all of them once the picture is whole
// (or beyond it), none before it has begun.
std::uint64_t chunks_due(std::uint64_t chunks, const PictureProgress& progress);

// When a partial drawing's colours may be made again: no more than `share`
// of the time goes into making them, whatever they cost on this machine and
// at this size (a view twice as costly is shown half as often), and never
// sooner than `least` seconds after the last.
class PartialViewPace {
 public:
  PartialViewPace(double share, double least) : share_(share), least_(least) {}
  // Whether colours may be made at `now` (seconds, steady).
  bool due(double now) const { return now >= next_; }
  // Making them began at `began` and took `seconds` (0: colours that cost nothing).
  void made(double began, double seconds) { next_ = began + (seconds / share_ > least_ ? seconds / share_ : least_); }

 private:
  double share_, least_;
  double next_ = 0;
};

}  // namespace svc
