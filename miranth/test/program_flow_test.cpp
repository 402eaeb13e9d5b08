// The program's spine: what start does and in which order, one key poll per
// trial start, and the ways the keys end the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "miranth/test/miranth_test_support.h"
#include "services/palette.h"

namespace miranth::testing {
namespace {

// A memory screen that logs the calls the program makes on it.
class LoggingScreen : public svc::MemoryScreen {
 public:
  std::vector<std::string> events;
  void set_graphics_mode() override {
    events.push_back("set_graphics_mode");
    MemoryScreen::set_graphics_mode();
  }
  void clear_screen() override {
    events.push_back("clear_screen");
    MemoryScreen::clear_screen();
  }
  std::string poll_key() override {
    std::string key = MemoryScreen::poll_key();
    events.push_back("poll_key " + (key.empty() ? std::string("none") : key == "\x1b" ? "Escape" : key));
    return key;
  }
  [[noreturn]] void end_program() override {
    events.push_back("end_program");
    MemoryScreen::end_program();
  }

 protected:
  void palette_changed() override { events.push_back("palette"); }
};

class MiranthFlow : public ::testing::Test, public BasicHarness<LoggingScreen> {};

TEST_F(MiranthFlow, EscapeWaitingAtStartEndsBeforeAnyDrawing) {
  screen.push_key("\x1b");
  ASSERT_TRUE(run());
  EXPECT_EQ(screen.events,
            (std::vector<std::string>{"set_graphics_mode", "palette", "poll_key Escape", "end_program"}));
  EXPECT_TRUE(recorder.trials.empty());
  EXPECT_EQ(recorder.displays_prepared, 0);
  EXPECT_EQ(screen.registers(), svc::default_palette());
  for (auto v : screen.pixels()) ASSERT_EQ(v, 0);
  // Everything else of the start happened: the values, the arrays, the
  // palette table and the seed (45296.78125 s gives the state 6225664).
  EXPECT_EQ(program.neuron_count, 4);
  EXPECT_EQ(program.tap_count, 16);
  EXPECT_EQ(program.output_weight_scale, 0.5f);
  EXPECT_EQ(program.iteration_count, 80000);
  EXPECT_EQ(program.screen_x_max, 319);
  EXPECT_EQ(program.screen_y_max, 199);
  EXPECT_EQ(program.colour_count, 254);
  EXPECT_EQ(program.plot_start, 1600.0);
  ASSERT_EQ(program.input_weights.size(), 5u);
  for (const auto& row : program.input_weights) EXPECT_EQ(row.size(), 17u);
  EXPECT_EQ(program.output_weights.size(), 5u);
  EXPECT_EQ(program.hidden_outputs.size(), 5u);
  EXPECT_EQ(program.delay_line.size(), 17u);
  EXPECT_EQ(program.palette_table.size(), 256u);
  EXPECT_EQ(program.palette_table[2], svc::palette_entry(14, 17, 63));
  EXPECT_EQ(program.random.random_state, 6225664u);
}

TEST_F(MiranthFlow, EachTrialStartsWithOnePollAClearAndThePalette) {
  recorder.on_display_prepared = [this](const TrialRecorder&) { screen.events.push_back("display_prepared"); };
  recorder.on_trial_ended = [this](const TrialRecorder& r) {
    screen.events.push_back("trial_ended");
    if (r.trials.size() == 2) screen.push_key("\x1b");
  };
  ASSERT_TRUE(run());
  const std::vector<std::string> trial{"clear_screen", "palette", "display_prepared", "trial_ended"};
  std::vector<std::string> expected{"set_graphics_mode", "palette", "poll_key none"};
  expected.insert(expected.end(), trial.begin(), trial.end());
  expected.push_back("poll_key none");
  expected.insert(expected.end(), trial.begin(), trial.end());
  expected.insert(expected.end(), {"poll_key Escape", "end_program"});
  EXPECT_EQ(screen.events, expected);
  // The program ends without restoring the palette or clearing the picture.
  EXPECT_EQ(screen.registers()[2], program.palette_table[2]);
  EXPECT_EQ(screen_crc32(screen), recorder.trials.back().screen_crc);
}

// Keys other than Escape are taken one per trial start and ignored.
TEST_F(MiranthFlow, OtherKeysAreTakenOnePerTrialStart) {
  for (const char* key : {"a", "\x1b" "x", "\0;", " ", "\r"}) screen.push_key(key);
  screen.push_key(std::string("\0\x01", 2));  // a key without a character, scan code 1
  screen.push_key("\x1b");
  ASSERT_TRUE(run());
  EXPECT_EQ(recorder.trials.size(), 6u);
  EXPECT_EQ(screen.keys_waiting(), 0u);
}

// Escape pressed while a trial runs waits for the next poll: the trial runs
// to its end as it would have without the key.
TEST_F(MiranthFlow, EscapeDuringATrialEndsTheRunAfterIt) {
  Harness quiet;
  quiet.stop_after_trials(1);
  ASSERT_TRUE(quiet.run());

  recorder.on_display_prepared = [this](const TrialRecorder&) { screen.push_key("\x1b"); };
  ASSERT_TRUE(run());
  ASSERT_EQ(recorder.trials.size(), 1u);
  EXPECT_EQ(recorder.trials[0].last_iteration, quiet.recorder.trials[0].last_iteration);
  EXPECT_EQ(recorder.trials[0].screen_crc, quiet.recorder.trials[0].screen_crc);
}

TEST_F(MiranthFlow, AnotherKeyThenEscapeDuringATrialRunOneMoreTrial) {
  recorder.on_display_prepared = [this](const TrialRecorder& r) {
    if (r.displays_prepared == 1) {
      screen.push_key("q");
      screen.push_key("\x1b");
    }
  };
  ASSERT_TRUE(run());
  EXPECT_EQ(recorder.trials.size(), 2u);
}

}  // namespace
}  // namespace miranth::testing
