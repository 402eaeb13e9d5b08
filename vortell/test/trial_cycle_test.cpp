// Start, set-up, the order of the tests in an iteration, keys and the quit path.
#include <cmath>

#include "vortell/test/vortell_fixture.h"

namespace vortell::testing {
namespace {

TEST_F(VortellTest, StartSeedsFromTheClockAndEntersTheMode) {
  // The fixture has already called start(). This is 24319 · 256, 24319 being the seed that
  // vortell_title.h pairs with 12:34:56.78.
  EXPECT_EQ(program.random.random_state, 6225664u);
  EXPECT_EQ(program.two_pi, 6.283185307179586);
  EXPECT_EQ(program.iteration_limit, 61000);
  EXPECT_EQ(program.colour_count, 254);
  EXPECT_EQ(screen.registers(), svc::default_palette());
}

TEST_F(VortellTest, SetUpDrawsFourteenValues) {
  // A copy taken before the set-up replays the same draws, so the values below must be drawn in
  // the program's order: symmetry, spread, coefficients.
  svc::RandomStream expected = program.random;
  program.set_up_trial();
  const float r1 = expected.random_uniform(), r2 = expected.random_uniform();
  EXPECT_EQ(program.symmetry_order, static_cast<int>(std::floor(r1 * 8.0)) + 2);
  // Worked in long double and rounded once by the cast; the exact comparison leaves no room for a
  // second rounding.
  EXPECT_EQ(program.sector_spread, static_cast<double>(static_cast<long double>(r2) * 1.5L + 0.5L));
  for (int i = 1; i <= 12; ++i) {
    const double level = (std::floor(static_cast<double>(expected.random_uniform()) * 25) - 12) / 10.0;
    EXPECT_EQ(program.coefficients[i], level) << i;
  }
  // Equal states show that set-up took exactly these fourteen draws; one more or fewer would shift
  // the trials that follow.
  EXPECT_EQ(program.random.random_state, expected.random_state);
  // The first trial at 12:34:56.78.
  EXPECT_EQ(program.symmetry_order, 5);
  EXPECT_EQ(program.coefficients[1], 1.0);
  EXPECT_EQ(program.coefficients[12], -1.2);

  EXPECT_EQ(program.x, static_cast<double>(0.05f));
  EXPECT_EQ(program.companion_x, static_cast<double>(static_cast<long double>(0.05f) + 0.000001f));
  EXPECT_EQ(program.z_min, 1000000);
  EXPECT_EQ(program.z_max, -1000000);
  EXPECT_EQ(program.trial_state, kRunning);
}

TEST_F(VortellTest, AKeyEndsTheRunAfterTheIterationAndClearsTheScreen) {
  // The second key needs its length given: a string built from the literal alone would stop at the
  // leading zero.
  for (const std::string& key : {std::string("q"), std::string("\0H", 2)}) {
    svc::MemoryScreen key_screen;
    key_screen.push_key(key);
    Vortell p(key_screen, clock);
    // run() leaves by an exception, after the palette is reset and the screen cleared, so the
    // checks below see the final state.
    EXPECT_THROW(p.run(), svc::ProgramEnded);
    EXPECT_EQ(p.trial_state, kQuit);
    EXPECT_EQ(p.iteration, 1);  // one iteration, one poll
    EXPECT_EQ(key_screen.keys_waiting(), 0u);
    EXPECT_EQ(key_screen.registers(), svc::default_palette());
    for (auto v : key_screen.pixels()) ASSERT_EQ(v, 0);
  }
}

TEST_F(VortellTest, AKeyInTheIterationThatEndsATrialStillQuits) {
  prepare_unit_bounds();
  program.x_new = 2000000;  // escapes
  screen.push_key("k");
  program.test_step();
  // The key poll comes after the escape test, so kQuit replaces kNewTrial while trial_end keeps
  // its reason.
  EXPECT_EQ(program.trial_state, kQuit);
  EXPECT_EQ(program.trial_end, TrialEnd::escaped);
}

TEST_F(VortellTest, TrialsFollowEachOtherUntilAKey) {
  // The first two trials at this clock escape in iterations 9 and 8.
  program.set_up_trial();
  run_trial();
  EXPECT_EQ(program.trial_state, kNewTrial);
  EXPECT_EQ(program.trial_end, TrialEnd::escaped);
  EXPECT_EQ(program.iteration, 9);
  // Nothing is seeded again: the second trial draws on from where the first left the stream.
  program.set_up_trial();
  EXPECT_EQ(program.trial_end, TrialEnd::none);
  run_trial();
  EXPECT_EQ(program.iteration, 8);
}

TEST_F(VortellTest, ARejectedTrialLeavesScreenAndPaletteAsTheyWere) {
  program.set_up_trial();
  run_trial();  // escapes at iteration 9
  EXPECT_EQ(screen.registers(), svc::default_palette());
  // Nine iterations fall short of the bounds, gathered from 101, and of the display, prepared at
  // 1000.
  EXPECT_EQ(screen.pixel_writes(), 0u);
}

// What the observers are told of a trial: a picture once the display was
// prepared (iteration 1000, an orbit that moved), and the log's fields in order.
TEST_F(VortellTest, TheTrialSummaryNamesAPictureAndItsFields) {
  struct Case {
    double iteration;
    TrialEnd end;
    bool picture;
  };
  // Iteration and end are set by hand, with no trial run, to pin both sides of the threshold at
  // 1000.
  for (const Case& c : {Case{999, TrialEnd::escaped, false}, Case{1000, TrialEnd::flat, false},
                        Case{1001, TrialEnd::escaped, true}, Case{61001, TrialEnd::limit, true},
                        Case{5000, TrialEnd::not_chaotic, true}}) {
    program.iteration = c.iteration;
    program.trial_end = c.end;
    EXPECT_EQ(program.trial_summary().is_picture, c.picture) << c.iteration << " " << trial_end_name(c.end);
  }
  struct Names : svc::TrialFields {
    std::string names;
    void add(std::string_view name) { names += std::string(name) + " "; }
    // Beyond the names, only the text's value and the number of reals are recorded.
    void text(std::string_view name, std::string_view value) override { add(name), add(value); }
    void whole(std::string_view name, long long) override { add(name); }
    void real(std::string_view name, double) override { add(name); }
    void reals(std::string_view name, std::span<const double> values) override {
      add(name), add(std::to_string(values.size()));
    }
    void singles(std::string_view name, std::span<const float>) override { add(name); }
  } names;
  program.trial_summary().write_fields(names);
  // The last case above left not_chaotic behind; 12 shows that the unused index 0 is dropped.
  EXPECT_EQ(names.names, "end not_chaotic iteration lyapunov symmetry_order sector_spread coefficients 12 ");
}

}  // namespace
}  // namespace vortell::testing
