#include "frontend/pacer.h"

#include <algorithm>

namespace window {

svc::PacingProfile paced(svc::PacingProfile profile, double pace, double hold_seconds) {
  profile.seconds_per_read /= pace;
  profile.seconds_per_poll /= pace;
  profile.hold_seconds = hold_seconds;
  return profile;
}

Pacer::Pacer(svc::PacingProfile profile, PacerHost& host) : profile_(profile), host_(host) {}

void Pacer::restart() {
  virtual_time_ = host_.now();
  pending_ = 0;
}

void Pacer::on_reads(std::uint32_t count) {
  reads_since_clear_ += count;
  last_read_time_ = virtual_time();
  charge(profile_.seconds_per_read * count);
}

void Pacer::on_poll() {
  if (profile_.hold_at_poll && finished_picture_on_view()) hold_picture();
  charge(profile_.seconds_per_poll);
}

void Pacer::on_clear() {
  if (finished_picture_on_view()) hold_picture();
  reads_since_clear_ = 0;
  held_ = false;
  key_since_clear_ = false;
}

bool Pacer::finished_picture_on_view() const {
  return !held_ && !key_since_clear_ && reads_since_clear_ >= profile_.hold_after_reads;
}

void Pacer::charge(double seconds) {
  pending_ += seconds;
  if (pending_ >= frame_period_) catch_up();
}

// Virtual time has run a frame ahead: show the frame and sleep until real
// time has caught up with the virtual clock.
void Pacer::catch_up() {
  virtual_time_ += pending_;
  pending_ = 0;
  const double now = host_.now();
  if (virtual_time_ < now - kMostLag) virtual_time_ = now - kMostLag;
  host_.refresh();
  const double ahead = virtual_time_ - host_.now();
  if (ahead > 0) host_.sleep(ahead);
}

void Pacer::hold_picture() {
  held_ = true;
  // On view since its last point was drawn (in virtual time, which real time tracks),
  // or since the host finished it: a key ends the finishing as it ends the hold.
  double shown = std::min(last_read_time_, virtual_time());
  if (host_.finishing_picture()) {
    while (host_.finishing_picture() && !host_.key_waiting()) host_.refresh();
    shown = host_.now();
  }
  const double until = shown + profile_.hold_seconds;
  while (true) {
    host_.refresh();
    if (host_.key_waiting()) break;
    const double left = until - host_.now();
    if (left <= 0) break;
    host_.wait_for_event(std::min(left, kHoldLook));
  }
  restart();
}

}  // namespace window
