/*
 * Formats the counts and elapsed time as one status line and rewrites it over itself on standard
 * error. The clock starts in the constructor, so the bar should be built just before the work
 * begins. The text comes from a static function that depends on its arguments alone, while the
 * object adds the terminal check and the padding.
 */
#include "gallery/progress_bar.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace gallery {
namespace {

// Rounds to whole seconds before choosing units, so 3599.6 gives "1h 00m"; 3725 gives "1h 02m".
std::string duration_text(double seconds) {
  const long long s = std::llround(seconds);
  char text[32];
  if (s >= 3600) std::snprintf(text, sizeof text, "%lldh %02lldm", s / 3600, s / 60 % 60);
  else if (s >= 60) std::snprintf(text, sizeof text, "%lldm %02llds", s / 60, s % 60);
  else std::snprintf(text, sizeof text, "%llds", s);
  return text;
}

}  // namespace

ProgressBar::ProgressBar(std::string label, long long total, long long done_before)
    : label_(std::move(label)),
      total_(total),
      done_before_(done_before),
      on_terminal_(::isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

std::string ProgressBar::line(const std::string& label, long long total, long long done_before, long long done,
                              long long pictures, double seconds) {
  const long long finished = done_before + done;
  constexpr int kBar = 24;
  // Division rounds down, so 99 of 100 fills 23 of 24 cells. A total of 0 shows a full bar instead
  // of dividing by zero. Finished must not exceed the total, or the dots' count turns negative.
  const int filled = total ? static_cast<int>(finished * kBar / total) : kBar;
  char text[256];
  std::snprintf(text, sizeof text, "%s [%s%s] %lld/%lld seeds", label.c_str(), std::string(filled, '#').c_str(),
                std::string(kBar - filled, '.').c_str(), finished, total);
  std::string out = text;
  // Only this run's seeds set the pace: with 40 of 100 done before and 20 more in 10 seconds, 40
  // remain at 0.5 seconds each, 20s left.
  if (seconds > 0 && done > 0) {
    std::snprintf(text, sizeof text, ", %.1f pictures/s, %s left", static_cast<double>(pictures) / seconds,
                  duration_text(seconds / static_cast<double>(done) * static_cast<double>(total - finished)).c_str());
    out += text;
  }
  return out;
}

void ProgressBar::show(long long done, long long pictures) {
  if (!on_terminal_) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::string text = line(label_, total_, done_before_, done, pictures, seconds);
  const std::size_t width = text.size();
  if (text.size() < width_) text.append(width_ - text.size(), ' ');  // cover a longer line before
  // The length without padding, as the padded cells are already blank.
  width_ = width;
  std::fprintf(stderr, "\r%s", text.c_str());
  std::fflush(stderr);
}

void ProgressBar::finish(long long done, long long pictures) {
  if (!on_terminal_) return;
  show(done, pictures);
  std::fputc('\n', stderr);
}

}  // namespace gallery
