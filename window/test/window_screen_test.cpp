#include "window/window_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/program_runner.h"
#include "miranth/miranth_description.h"
#include "services/fault.h"
#include "vortell/vortell_description.h"

namespace window {
namespace {

// With no display to open, set_graphics_mode throws NoWindow with the reason,
// and the runner gives that one line and status 1: no fault report follows,
// since the program is not at fault.
TEST(WindowScreenWithoutDisplay, NoWindowIsOneLineAndStatusOne) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  WindowScreen screen("vortell", {}, vortell::kDescription.pacing);
  try {
    screen.set_graphics_mode();
    FAIL() << "a window opened";
  } catch (const NoWindow& no) {
    EXPECT_EQ(no.why, "no display: DISPLAY is not set");
  }
  struct Drawing {
    svc::Screen& screen;
    void run() {
      svc::FaultPlace place("start");
      screen.set_graphics_mode();
    }
  } program{screen};
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_program(program, screen, "vortell"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "vortell: no display: DISPLAY is not set\n");
  EXPECT_EQ(screen.poll_key(), "");
  EXPECT_THROW(screen.end_program(), svc::ProgramEnded);
}

// A fault before any window is open: its line alone, no prompt for a key
// (none is awaited), at once.
TEST(WindowScreenWithoutDisplay, AFaultReportDoesNotWait) {
  WindowScreen screen("vortell", {}, vortell::kDescription.pacing);
  testing::internal::CaptureStderr();
  screen.fault_stop(svc::Fault(svc::kOverflow, "start"), "vortell");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Overflow in module vortell at address start\n");
}

// The costs give each program's complete picture 5–10 s: vortell 61001
// iterations (a key poll each) with 60001 plotted points of 2 reads, miranth
// 78400 plotted points of 2 reads (its one poll a trial is no matter).
TEST(PacingProfile, ACompletePictureTakesFiveToTenSeconds) {
  const svc::PacingProfile v = vortell::kDescription.pacing;
  const double vortell_picture = 61001 * v.seconds_per_poll + 120002 * v.seconds_per_read;
  EXPECT_GE(vortell_picture, 5.0);
  EXPECT_LE(vortell_picture, 10.0);
  const svc::PacingProfile m = miranth::kDescription.pacing;
  const double miranth_picture = 156800 * m.seconds_per_read;
  EXPECT_GE(miranth_picture, 5.0);
  EXPECT_LE(miranth_picture, 10.0);
  // A complete picture counts as finished (and is held); the reads of a given-up
  // miranth trial or an early-abandoned vortell one fall short of it.
  EXPECT_LE(v.hold_after_reads, 120002u);
  EXPECT_LE(m.hold_after_reads, 156800u);
  EXPECT_GE(v.hold_seconds, 2.0);
  EXPECT_GE(m.hold_seconds, 2.0);
  // miranth polls only between trials: it holds there, so Escape during the hold ends it at once.
  EXPECT_TRUE(m.hold_at_poll);
  EXPECT_FALSE(v.hold_at_poll);
}

}  // namespace
}  // namespace window
