#include "frontend/pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "miranth/miranth_description.h"
#include "services/screen.h"
#include "vortell/vortell_description.h"

namespace window {
namespace {

// A machine of the test's own: time moves only when the pacer sleeps or waits,
// or when the test says the work took time; a key may come at a set time.
class FakeHost : public PacerHost {
 public:
  double t = 1000;
  double slept = 0;
  int frames = 0;
  std::optional<double> key_at;

  double now() override { return t; }
  void sleep(double seconds) override {
    EXPECT_GT(seconds, 0);
    t += seconds;
    slept += seconds;
  }
  void wait_for_event(double seconds) override {
    EXPECT_GT(seconds, 0);
    EXPECT_LE(seconds, Pacer::kHoldLook);
    t = key_at && *key_at < t + seconds ? std::max(t, *key_at) : t + seconds;
  }
  void refresh() override {
    ++frames;
    if (finishing_frames > 0) --finishing_frames, t += finishing_frame_seconds;
  }
  bool key_waiting() override { return key_at && t >= *key_at; }
  // A picture still to be finished in this many frames of this many seconds each.
  int finishing_frames = 0;
  double finishing_frame_seconds = 0.2;
  bool finishing_picture() override { return finishing_frames > 0; }
};

// The screen's reads as the window screen passes them on: every 16th read.
struct Reads {
  Pacer& pacer;
  std::uint32_t count = 0;
  void read() {
    if (++count % 16 == 0) pacer.on_reads(16);
  }
};

// A complete vortell picture: 61001 iterations, a poll each, the last 60001 of
// them plotting a point of 2 reads.
void draw_vortell_picture(Pacer& pacer, Reads& reads) {
  for (int i = 0; i < 61001; ++i) {
    pacer.on_poll();
    if (i >= 1000) reads.read(), reads.read();
  }
}

// A complete miranth picture: its one poll, then 78400 points of 2 reads.
void draw_miranth_picture(Pacer& pacer, Reads& reads) {
  pacer.on_poll();
  for (int i = 0; i < 78400; ++i) reads.read(), reads.read();
}

// A program as the pacer meets it: its profile and a complete picture of its own.
struct Program {
  std::string_view name;
  svc::PacingProfile profile;
  void (*draw_picture)(Pacer&, Reads&);
};
const Program kVortell{vortell::kDescription.name, vortell::kDescription.pacing, draw_vortell_picture};
const Program kMiranth{miranth::kDescription.name, miranth::kDescription.pacing, draw_miranth_picture};

struct Picture {
  const Program& program;
  double pace;
  double seconds;
};

// A complete picture grows in about 7 s at the pace of the old machine, and
// the pace factor divides that time; the pacer sleeps in frames of at most
// one refresh period, so the picture grows smoothly.
TEST(Pacer, ACompletePictureTakesItsTimeDividedByThePace) {
  for (const Picture& p : {Picture{kVortell, 1, 61001 * 80e-6 + 120002 * 20e-6}, Picture{kMiranth, 1, 156800 * 45e-6},
                           Picture{kVortell, 2, 3.64}, Picture{kMiranth, 0.5, 14.112},
                           Picture{kVortell, 0.25, 29.12}}) {
    FakeHost host;
    Pacer pacer(paced(p.program.profile, p.pace, 2.0), host);
    pacer.restart();
    Reads reads{pacer};
    const double start = host.t;
    p.program.draw_picture(pacer, reads);
    const double took = host.t - start;
    EXPECT_NEAR(took, p.seconds, 1.0 / 60) << p.program.name << " at pace " << p.pace;
    EXPECT_GE(took, 5.0 / p.pace) << p.program.name;
    EXPECT_LE(took, 10.0 / p.pace) << p.program.name;
    // At most one frame a refresh period, and each at most one charge (16 reads) longer.
    EXPECT_LE(host.frames, took * 60 + 1) << p.program.name;
    EXPECT_GE(host.frames, took / (1.0 / 60 + 16 * 45e-6 / p.pace) - 1) << p.program.name;
  }
}

struct Hold {
  const Program& program;
  double hold;
  double next_picture;  // the seconds the next complete picture takes
};

// A clear after a complete picture holds it on view for the hold time from
// its last point (2 s unless asked otherwise), and then the pace starts again
// from now: the next picture is not raced to catch up.
TEST(Pacer, AFinishedPictureIsHeldFromItsLastPoint) {
  for (const Hold& h : {Hold{kVortell, 2, 7.28}, Hold{kMiranth, 2, 7.056}, Hold{kVortell, 5, 7.28},
                        Hold{kMiranth, 0.5, 7.056}, Hold{kVortell, 0, 7.28}}) {
    FakeHost host;
    Pacer pacer(paced(h.program.profile, 1, h.hold), host);
    pacer.restart();
    Reads reads{pacer};
    h.program.draw_picture(pacer, reads);
    const double last_point = pacer.virtual_time();
    const double before = host.t;
    pacer.on_clear();
    EXPECT_NEAR(host.t, last_point + h.hold, 1.0 / 60) << h.program.name << " hold " << h.hold;
    EXPECT_GE(host.t - before, h.hold - 1.0 / 60) << h.program.name;
    // The next picture takes its own time again, with no burst after the hold.
    const double next = host.t;
    h.program.draw_picture(pacer, reads);
    EXPECT_NEAR(host.t - next, h.next_picture, 1.0 / 60) << h.program.name;
  }
}

// A picture that the window is still finishing (drawn again at full
// resolution, behind on a busy machine) is drawn whole first, frame by frame,
// and then held for its whole hold; a key during the finishing ends both.
TEST(Pacer, APictureStillBeingFinishedIsHeldFromWhenItIsWhole) {
  struct Case {
    int frames;                  // frames the finishing takes, 0.2 s each
    std::optional<double> key;   // a key, seconds after the clear began
    double held;                 // seconds from the clear to the end of the hold
  };
  for (const Case& c : {Case{15, std::nullopt, 3 + 2}, Case{1, std::nullopt, 0.2 + 2}, Case{15, 1.0, 1.0},
                        Case{0, std::nullopt, 2}}) {
    FakeHost host;
    Pacer pacer(paced(kMiranth.profile, 1, 2.0), host);
    pacer.restart();
    Reads reads{pacer};
    draw_miranth_picture(pacer, reads);
    const double before = host.t;
    host.finishing_frames = c.frames;
    if (c.key) host.key_at = before + *c.key;
    pacer.on_clear();
    EXPECT_NEAR(host.t - before, c.held, 0.2 + 1.0 / 60) << c.frames << " frames";
    if (!c.key) EXPECT_EQ(host.finishing_frames, 0) << "the picture was shown whole";
  }
}

// vortell searches on at its pace after a picture; the clear of the next
// picture holds the finished one only for what is left of its hold.
TEST(Pacer, TheSearchAfterAPictureCountsTowardsItsHold) {
  FakeHost host;
  Pacer pacer(kVortell.profile, host);
  pacer.restart();
  Reads reads{pacer};
  draw_vortell_picture(pacer, reads);
  const double last_point = host.t;
  for (int i = 0; i < 12500; ++i) pacer.on_poll();  // 1 s of search
  EXPECT_NEAR(host.t - last_point, 1.0, 1.0 / 60);
  pacer.on_clear();
  EXPECT_NEAR(host.t - last_point, 2.0, 1.0 / 60);
  // A long search: no hold is left.
  draw_vortell_picture(pacer, reads);
  for (int i = 0; i < 50000; ++i) pacer.on_poll();  // 4 s
  const double before = host.t;
  pacer.on_clear();
  EXPECT_EQ(host.t, before);
}

// A key during the hold ends it at once (within one look at the window).
TEST(Pacer, AKeyEndsTheHold) {
  FakeHost host;
  Pacer pacer(paced(kVortell.profile, 1, 10), host);
  pacer.restart();
  Reads reads{pacer};
  draw_vortell_picture(pacer, reads);
  host.key_at = host.t + 0.5;
  pacer.on_clear();
  EXPECT_NEAR(host.t, *host.key_at, 1e-9);
}

// Only a finished picture is held, once, and not after a key was taken.
TEST(Pacer, NoHoldForAnAbandonedPictureATakenKeyOrASecondClear) {
  {
    // A picture abandoned early: too few reads since its clear.
    FakeHost host;
    Pacer pacer(kVortell.profile, host);
    pacer.restart();
    Reads reads{pacer};
    for (int i = 0; i < 40000; ++i) pacer.on_poll(), reads.read(), reads.read();
    const double before = host.t;
    pacer.on_clear();
    EXPECT_EQ(host.t, before);
  }
  {
    // A key answered while the picture was on view.
    FakeHost host;
    Pacer pacer(kVortell.profile, host);
    pacer.restart();
    Reads reads{pacer};
    draw_vortell_picture(pacer, reads);
    pacer.on_key_taken();
    const double before = host.t;
    pacer.on_clear();
    EXPECT_EQ(host.t, before);
  }
  {
    // miranth holds at its poll between trials (where Escape is read at once),
    // and the clear after that poll holds no more.
    FakeHost host;
    Pacer pacer(kMiranth.profile, host);
    pacer.restart();
    Reads reads{pacer};
    draw_miranth_picture(pacer, reads);
    const double last_point = host.t;
    pacer.on_poll();
    EXPECT_NEAR(host.t - last_point, 2.0, 1.0 / 60);
    const double before = host.t;
    pacer.on_clear();
    EXPECT_EQ(host.t, before);
  }
}

// On a machine slower than the pace the pacer never sleeps and lets virtual
// time fall behind by at most kMostLag; when the machine is quick again (or
// after a stall), it does not race through the time it lost.
TEST(Pacer, LagIsForgivenNotRacedThrough) {
  FakeHost host;
  Pacer pacer(kMiranth.profile, host);
  pacer.restart();
  // Each read takes 100 µs of real work, more than its 45 µs.
  for (int i = 0; i < 100000 / 16; ++i) {
    host.t += 16 * 100e-6;
    pacer.on_reads(16);
  }
  EXPECT_EQ(host.slept, 0);
  EXPECT_GE(pacer.virtual_time(), host.t - Pacer::kMostLag - 1.0 / 60);
  // A stall of 3 s (the process was stopped, say).
  host.t += 3;
  const double after_stall = host.t;
  // Then quick again: 1 s of virtual work takes at least 1 s less the lag.
  for (int i = 0; i < 22224 / 16; ++i) pacer.on_reads(16);  // 22224 reads of 45 µs
  EXPECT_GE(host.t - after_stall, 1.0 - Pacer::kMostLag - 1.0 / 60);
  EXPECT_LE(host.t - after_stall, 1.0 + 1.0 / 60);
}

// The frame period sets how much virtual time runs between frames.
TEST(Pacer, FramesFollowTheDisplaysRefreshPeriod) {
  for (const double period : {1.0 / 60, 1.0 / 144, 1.0 / 30}) {
    FakeHost host;
    Pacer pacer(kMiranth.profile, host);
    pacer.set_frame_period(period);
    pacer.restart();
    for (int i = 0; i < 4 * 22224 / 16; ++i) pacer.on_reads(16);  // 4 s
    // At most one frame a period; each a period and at most one charge of 16 reads.
    EXPECT_LE(host.frames, 4.0 / period + 1) << period;
    EXPECT_GE(host.frames, 4.0 / (period + 16 * 45e-6) - 1) << period;
  }
}

// The screen passes every pixel read on to its pace, off the screen too:
// vortell's points that stray off the screen cost their time as well.
class CountingScreen : public svc::Screen {
 public:
  CountingScreen() { set_pace_interval(16); }
  int paces = 0;
  std::string poll_key() override { return {}; }

 protected:
  void pace() override {
    svc::Screen::pace();
    ++paces;
  }
};

TEST(ScreenPace, EveryReadIsChargedOnOrOffTheScreen) {
  CountingScreen screen;
  for (int i = 0; i < 16; ++i) screen.read_pixel(1.0f + i, 2.0f);  // on the screen
  EXPECT_EQ(screen.paces, 1);
  for (int i = 0; i < 16; ++i) screen.read_pixel(-5.0f, 1e9f);  // off, real coordinates
  EXPECT_EQ(screen.paces, 2);
  for (int i = 0; i < 16; ++i) screen.read_pixel(std::nanf(""), 0.0f);  // not a number
  EXPECT_EQ(screen.paces, 3);
  for (int i = 0; i < 16; ++i) screen.read_pixel(std::int16_t{320}, std::int16_t{-1});  // off, integers
  EXPECT_EQ(screen.paces, 4);
  for (int i = 0; i < 8; ++i) screen.read_pixel(std::int16_t{3}, std::int16_t{3}), screen.read_pixel(400.0f, 0.0f);
  EXPECT_EQ(screen.paces, 5);
  // Writes cost nothing.
  for (int i = 0; i < 100; ++i) screen.set_pixel(std::int16_t{1}, std::int16_t{1}, 7), screen.set_pixel(-3.0f, 0.0f, 7);
  EXPECT_EQ(screen.paces, 5);
}

}  // namespace
}  // namespace window
