#pragma once
// A one-line progress bar on standard error, redrawn in place with \r: seeds
// done of all, pictures per second and the time left. Shown only when standard
// error is a terminal; elsewhere it writes nothing.
#include <chrono>
#include <string>

namespace gallery {

class ProgressBar {
 public:
  // `total` seeds, of which `done_before` were finished by an earlier run.
  ProgressBar(std::string label, long long total, long long done_before);
  // The state now: `done` seeds and `pictures` pictures rendered by this run.
  void show(long long done, long long pictures);
  // Ends the line.
  void finish(long long done, long long pictures);

  // The line's text, for a run `seconds` old (no \r, no padding).
  static std::string line(const std::string& label, long long total, long long done_before, long long done,
                          long long pictures, double seconds);

 private:
  std::string label_;
  long long total_, done_before_;
  bool on_terminal_;
  std::size_t width_ = 0;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace gallery
