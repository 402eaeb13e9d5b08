#pragma once
// The window's pace, for the web page: each pixel read and key poll costs a
// fixed share of virtual time, so that a complete picture takes as long to
// draw as in the window, and a finished picture is held on view.
//
// These are the window's numbers and rule (window/window_screen.cpp:
// pacing_profile_for, WindowScreen::pace, charge, catch_up, hold_picture),
// mirrored here in one place because that file is bound to SDL; when the
// window's pacer stands apart from SDL, the page uses it instead.
#include <cstdint>
#include <string_view>

namespace web {

struct PacingProfile {
  double seconds_per_read = 0;   // each read_pixel
  double seconds_per_poll = 0;   // each poll_key
  double hold_seconds = 2.0;     // a finished picture's least time on view
  std::uint64_t hold_after_reads = 100000;  // reads since the clear that make a picture finished
  bool hold_at_poll = false;     // also hold at a key poll (miranth polls between pictures)
};

inline PacingProfile pacing_profile_for(std::string_view program) {
  PacingProfile p;
  if (program == "miranth") {
    p.seconds_per_read = 45e-6;
    p.seconds_per_poll = 0;
    p.hold_at_poll = true;
    p.hold_after_reads = 140000;
  } else {
    p.seconds_per_read = 20e-6;
    p.seconds_per_poll = 80e-6;
    p.hold_after_reads = 100000;
  }
  return p;
}

// pace() runs once every this many pixel reads; virtual time further behind
// real time than the lag is forgiven; a frame is shown at most this often.
inline constexpr std::uint32_t kReadsPerPace = 16;
inline constexpr double kMostLag = 0.05;
inline constexpr double kFramePeriod = 1.0 / 60;
// The page's own: while a picture grows, the canvas is redrawn at most this
// often (a clear, a hold and a trial's end show at once); the pace is the
// window's all the same. Each redraw is scaled and composited by the browser:
// in headless Chromium's software compositing, miranth drawing takes about
// 45% of a core with 60 redraws a second, 40% with 30 and 33% with 20.
inline constexpr double kPresentPeriod = 1.0 / 20;

}  // namespace web
