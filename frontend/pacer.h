#pragma once
// The pace of the computer these programs were made for, kept apart from the
// window: each pixel read and key poll costs a fixed share of a virtual clock
// (the program's PacingProfile, in its description), and when that clock runs
// a frame ahead of real time the frame is shown and the pacer sleeps until
// real time has caught up. A clear that would erase a finished picture first
// holds it on view, waking early for a key (the old machine ran flat out and
// held nothing: docs/behaviour-notes.md). The clock, the sleep and the
// window come through PacerHost, so the rules are tested with a clock of the
// test's own.
#include <cstdint>

#include "frontend/program_description.h"

namespace window {

// The profile with the drawing `pace` times as fast (2: a picture in half the
// time; searches too) and a finished picture held `hold_seconds`.
svc::PacingProfile paced(svc::PacingProfile profile, double pace, double hold_seconds);

// What the pacer needs of the window and the machine.
class PacerHost {
 public:
  virtual ~PacerHost() = default;
  virtual double now() = 0;                // steady time, in seconds
  virtual void sleep(double seconds) = 0;  // only when seconds > 0
  // Waits up to `seconds` (> 0) for an event, such as a key.
  virtual void wait_for_event(double seconds) = 0;
  // Takes the window's events (which may end the program) and shows the frame.
  virtual void refresh() = 0;
  virtual bool key_waiting() = 0;
  // Whether the picture on view is still being finished by the host (drawn
  // again at the window's full resolution, behind the exact run on a busy
  // machine): its hold then counts from when it is whole.
  virtual bool finishing_picture() { return false; }
};

class Pacer {
 public:
  // Virtual time further behind real time than this is forgiven rather than
  // raced through (after a hold, or on a machine slower than the pace).
  static constexpr double kMostLag = 0.05;
  // The hold looks at the window at least this often.
  static constexpr double kHoldLook = 0.05;

  Pacer(svc::PacingProfile profile, PacerHost& host);

  // The frame period: virtual time charged up to this runs before a frame.
  void set_frame_period(double seconds) { frame_period_ = seconds; }
  const svc::PacingProfile& profile() const { return profile_; }

  // Virtual time starts again from now (the window has just opened).
  void restart();
  // `count` pixels were read.
  void on_reads(std::uint32_t count);
  // A key poll, before it looks for a key.
  void on_poll();
  // A key was taken: the picture on view was answered and is not held.
  void on_key_taken() { key_since_clear_ = true; }
  // The screen is about to be cleared.
  void on_clear();

  // Where virtual time has got to, with what is charged but not yet paced.
  double virtual_time() const { return virtual_time_ + pending_; }

 private:
  void charge(double seconds);
  void catch_up();
  bool finished_picture_on_view() const;
  void hold_picture();

  svc::PacingProfile profile_;
  PacerHost& host_;
  double frame_period_ = 1.0 / 60;
  double virtual_time_ = 0;    // where the pace has got to, in the host's seconds
  double pending_ = 0;         // charged but not yet added to virtual_time_
  double last_read_time_ = 0;  // virtual time of the last pixel read (drawing)
  std::uint64_t reads_since_clear_ = 0;
  bool held_ = false;  // the picture on view has had its hold
  bool key_since_clear_ = false;
};

}  // namespace window
