/*
 * Reads command lines for a fixed program description and clock, and checks what comes out:
 * options for a run, a text for standard output with status 0, or a one-line error with status 2.
 * Accepted options are followed further, into the seed of their clock, the pacing they produce and
 * the window they choose. The last tests turn to ending by signal; they run in child processes,
 * since a correct result there is the death of the process.
 */
#include "window/window_options.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "frontend/end_signals.h"
#include "frontend/generated/version.h"
#include "frontend/program_runner.h"
#include "frontend/seeds.h"
#include "miranth/miranth_description.h"
#include "vortell/vortell_description.h"
#include "window/given_window.h"

namespace window {
namespace {

// The name and the sentence on how the program ends are compared with the help, version and error
// texts below, so changing them here changes what those tests expect. The pacing is empty because
// the pacing test passes in real profiles itself.
const svc::ProgramDescription kVortell{.name = "vortell", .about = "attractors", .ends_by = "Any key ends it.",
                                       .end_key = "x", .pacing = {}, .title = svc::TitleRule::picture_at_display,
                                       .finished_end = "limit"};
// A clock that stands still, so that a run without --clock or --seed has a start the tests can
// predict.
const svc::FixedClock kNow(svc::TimeOfDay{22, 21, 12, 69});

// A null saver_window stands for XSCREENSAVER_WINDOW not being set, and an empty string for set
// but empty; both must lead to the program's own window when the arguments name no other.
WindowCommand read(const std::vector<std::string>& args, const char* saver_window = nullptr) {
  return read_window_command(kVortell, args, saver_window, kNow);
}

// A run is always kept as a clock time, even when a seed was asked for. A day has 8,640,000
// hundredths but there are only 65,536 seeds, so many times share a seed, and a rule such as the
// earliest one is needed to get from a seed back to a clock.
TEST(WindowOptions, TheRunComesFromTheClockTheSeedOrNow) {
  const auto plain = read({});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->clock, kNow.time_of_day());
  EXPECT_EQ(svc::seed_of(plain.options->clock), svc::seed_of(kNow.time_of_day()));
  EXPECT_EQ(plain.options->place.kind, WindowPlace::Kind::own_window);

  const auto clock = read({"--clock", "12:34:56.78"});
  ASSERT_TRUE(clock.options);
  EXPECT_EQ(clock.options->clock, (svc::TimeOfDay{12, 34, 56, 78}));
  EXPECT_EQ(svc::seed_of(clock.options->clock), 24319);

  // A seed starts as its earliest clock, which the title then names.
  const auto seed = read({"--seed=24319"});
  ASSERT_TRUE(seed.options);
  EXPECT_EQ(svc::seed_of(seed.options->clock), 24319);
  EXPECT_EQ(seed.options->clock, svc::earliest_clock_for_seed(24319));
  EXPECT_EQ(read({"--seed", "0"}).options->clock, (svc::TimeOfDay{0, 0, 0, 0}));
}

// The pace divides the time each read and poll costs; the hold is the
// finished picture's time on view. With neither, the pace of the old machine.
TEST(WindowOptions, PaceAndHold) {
  // A real profile is needed here, since scaling the empty one in kVortell would show nothing.
  const svc::PacingProfile plain = vortell::kDescription.pacing;
  const auto none = read({});
  ASSERT_TRUE(none.options);
  const svc::PacingProfile same = none.options->pacing(plain);
  EXPECT_EQ(same.seconds_per_read, plain.seconds_per_read);
  EXPECT_EQ(same.seconds_per_poll, plain.seconds_per_poll);
  // The hold is 2 seconds when no option sets it; it comes from the options, while the per-read
  // and per-poll times come from the profile.
  EXPECT_EQ(same.hold_seconds, 2.0);
  EXPECT_EQ(same.hold_after_reads, plain.hold_after_reads);

  const auto fast = read({"--pace", "2.5", "--hold", "10"});
  ASSERT_TRUE(fast.options) << fast.error;
  // A second profile, whose hold_at_poll must come through unchanged while the read time is
  // divided and the hold replaced.
  const svc::PacingProfile p = fast.options->pacing(miranth::kDescription.pacing);
  EXPECT_DOUBLE_EQ(p.seconds_per_read, miranth::kDescription.pacing.seconds_per_read / 2.5);
  EXPECT_EQ(p.hold_seconds, 10.0);
  EXPECT_TRUE(p.hold_at_poll);
  // Both lower limits are themselves allowed. A pace of 0.1 makes each poll ten times as long; the
  // comparison allows for rounding, because 0.1 has no exact binary form. A hold of 0 must count
  // as given and not fall back to 2.
  const auto edges = read({"--pace=0.1", "--hold=0"});
  ASSERT_TRUE(edges.options) << edges.error;
  EXPECT_DOUBLE_EQ(edges.options->pacing(plain).seconds_per_poll, plain.seconds_per_poll * 10);
  EXPECT_EQ(edges.options->pacing(plain).hold_seconds, 0.0);
}

TEST(WindowOptions, WhereTheScreenIsShown) {
  EXPECT_EQ(read({"--fullscreen"}).options->place.kind, WindowPlace::Kind::fullscreen);
  // The root window as xscreensaver's command lines ask for it, with one dash or two.
  for (const char* root : {"--root", "-root"}) {
    const auto command = read({root});
    ASSERT_TRUE(command.options) << root;
    EXPECT_EQ(command.options->place.kind, WindowPlace::Kind::given_window);
    // No id means the root window itself; the kind alone does not tell it from a window named by
    // id.
    EXPECT_FALSE(command.options->place.x_window);
  }
  // The window xscreensaver names, with --root or without, fullscreen or not.
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"-root"}, {"--fullscreen"}}) {
    // --fullscreen with the environment's window is accepted and the window wins, whereas
    // --fullscreen with --root or --window-id on the command line is refused further down.
    const auto command = read(args, "0x1a00007");
    ASSERT_TRUE(command.options);
    EXPECT_EQ(command.options->place.kind, WindowPlace::Kind::given_window);
    EXPECT_EQ(command.options->place.x_window, 0x1a00007ul);
  }
  EXPECT_EQ(read({}, "").options->place.kind, WindowPlace::Kind::own_window);  // set but empty: not given
  // The preview pane xscreensaver-settings names on the command line, with one
  // dash or two, hexadecimal or decimal; it comes before XSCREENSAVER_WINDOW.
  struct Named {
    std::vector<std::string> args;
    const char* saver_window;
    unsigned long window;
  };
  // The last row gives both sources different ids, so it shows that the command line is the one
  // followed.
  for (const Named& n : std::vector<Named>{{{"--root", "--window-id", "0x400E67"}, nullptr, 0x400e67},
                                           {{"-root", "-window-id", "0x400E67"}, nullptr, 0x400e67},
                                           {{"--window-id", "4198247"}, nullptr, 4198247},
                                           {{"--window-id=0x2c"}, nullptr, 0x2c},
                                           {{"--root", "--window-id", "0x400E67"}, "0x1a00007", 0x400e67}}) {
    const auto command = read(n.args, n.saver_window);
    ASSERT_TRUE(command.options) << command.error;
    EXPECT_EQ(command.options->place.kind, WindowPlace::Kind::given_window);
    EXPECT_EQ(command.options->place.x_window, n.window);
  }
}

// The screen scaled, unless each picture is to be drawn at the window's own
// size: in a window of its own, full screen or a given one alike.
TEST(WindowOptions, Resolution) {
  struct Case {
    std::vector<std::string> args;
    const char* saver_window;
    bool full;
  } cases[] = {{{}, nullptr, false},
               {{"--resolution", "screen"}, nullptr, false},
               {{"--resolution", "full"}, nullptr, true},
               {{"--resolution=full", "--fullscreen"}, nullptr, true},
               {{"-root", "--resolution", "full"}, "0x1a00007", true},
               {{"--root", "--window-id", "0x2c", "--resolution", "full"}, nullptr, true}};
  // The environment's window and the one on the command line are both tried with full resolution,
  // because the choice of place must not reset the choice of size.
  for (const Case& c : cases) {
    const auto command = read(c.args, c.saver_window);
    ASSERT_TRUE(command.options) << command.error;
    EXPECT_EQ(command.options->full_resolution, c.full) << testing::PrintToString(c.args);
  }
}

TEST(WindowOptions, HelpAndVersionGoToStandardOutputWithStatusZero) {
  for (const char* help : {"--help", "-h"}) {
    // Help is asked for after a valid option, and still no options come back: the caller is to
    // print and stop, not start a run.
    const auto command = read({"--clock", "12:00:00.00", help});
    EXPECT_FALSE(command.options);
    EXPECT_EQ(command.status, 0);
    EXPECT_EQ(command.error, "");
    // Pieces of the text are looked for, not the whole, so the help can be reworded as long as
    // each option, the variable, the signal and the program's own ending sentence are still named.
    for (const char* text : {"Usage: vortell", "--clock HH:MM:SS.CC", "--seed N", "--fullscreen", "--root", "--window-id ID",
                             "--pace F", "--hold SECONDS", "--resolution screen|full",
                             "--version", "XSCREENSAVER_WINDOW", "SIGTERM", "Any key ends it."})
      EXPECT_NE(command.out.find(text), std::string::npos) << text;
  }
  const auto version = read({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("vortell ") + svc::kVersion + "\n");
  EXPECT_EQ(version.error, "");
}

// Each refusal whole, in the programs' own words: one line, status 2.
TEST(WindowOptions, BadInputIsOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* saver_window;
    std::string says;
  };
  const std::string pace = "--pace needs a number from 0.1 to 10, not ";
  const std::string hold = "--hold needs a number of seconds from 0 to 3600, not ";
  // Ends before the comma, unlike the two prefixes above it, because seeds are refused in two
  // ways: ", not" for a whole number out of range and " in digits, not" for a form such as 1e3.
  const std::string seed = "--seed needs a whole number from 0 to 65535";
  // Similar words fail for different reasons. A pace of 1e2 is a proper number but 100 is over the
  // limit, while 0x1p1 would be 2, within range, and is refused for its form. After --clock the
  // word --pace is reported as an option, yet -1 after --seed or --hold is taken as a value and
  // refused as such. Control bytes from the environment come back as visible escapes, so the
  // message stays one line and cannot drive the terminal.
  const Case cases[] = {
      {{"--bogus"}, nullptr, "unknown option '--bogus'"},
      {{"-bogus"}, nullptr, "unknown option '-bogus'"},
      {{"picture"}, nullptr, "unexpected argument 'picture'"},
      {{"c", "b", "a"}, nullptr, "unexpected argument 'c' (and 2 more)"},
      {{""}, nullptr, "unexpected empty argument"},
      {{"--clock"}, nullptr, "--clock needs HH:MM:SS.CC after it"},
      {{"--clock", "--pace", "2"}, nullptr, "--clock needs HH:MM:SS.CC after it, not the option '--pace'"},
      {{"--clock", "24:00:00.00"}, nullptr, "--clock needs a time of day HH:MM:SS.CC, not '24:00:00.00'"},
      {{"--clock", "12:34:56"}, nullptr, "--clock needs a time of day HH:MM:SS.CC, not '12:34:56'"},
      {{"--seed"}, nullptr, "--seed needs N after it"},
      {{"--seed", "1", "--seed", "2"}, nullptr, "--seed is given twice"},
      {{"--seed", "65536"}, nullptr, seed + ", not '65536'"},
      {{"--seed", "-1"}, nullptr, seed + ", not '-1'"},
      {{"--seed", "1e3"}, nullptr, seed + " in digits, not '1e3'"},
      {{"--seed", "7", "--clock", "12:34:56.78"}, nullptr, "--clock and --seed exclude each other"},
      {{"--fullscreen=bogus"}, nullptr, "--fullscreen takes no value, not 'bogus'"},
      {{"--fullscreen=yes"}, nullptr, "--fullscreen takes no value, not 'yes'"},
      {{"--root=1"}, nullptr, "--root takes no value, not '1'"},
      {{"--root", "--fullscreen"}, nullptr, "--root and --fullscreen exclude each other"},
      {{}, "window", "XSCREENSAVER_WINDOW is not an X window id: 'window'"},
      {{}, "\x1b]0;title\a", "XSCREENSAVER_WINDOW is not an X window id: '\\x1b]0;title\\x07'"},
      {{"--window-id"}, nullptr, "--window-id needs ID after it"},
      {{"--pace", "0"}, nullptr, pace + "'0'"},
      {{"--pace", "10.5"}, nullptr, pace + "'10.5'"},
      {{"--pace", "fast"}, nullptr, pace + "'fast'"},
      {{"--pace", "nan"}, nullptr, pace + "'nan'"},
      {{"--pace", "inf"}, nullptr, pace + "'inf'"},
      {{"--pace", "2x"}, nullptr, pace + "'2x'"},
      {{"--pace", "0x1p1"}, nullptr, pace + "'0x1p1'"},
      {{"--pace", "1e2"}, nullptr, pace + "'1e2'"},
      {{"--pace", ""}, nullptr, "--pace needs F, not an empty word"},
      {{"--hold", "-1"}, nullptr, hold + "'-1'"},
      {{"--hold", "3601"}, nullptr, hold + "'3601'"},
      {{"--hold", "1e4"}, nullptr, hold + "'1e4'"},
      {{"--hold"}, nullptr, "--hold needs SECONDS after it"},
      {{"--resolution", "4k"}, nullptr, "--resolution needs screen or full, not '4k'"},
      {{"--resolution", "Full"}, nullptr, "--resolution needs screen or full, not 'Full'"},
      {{"--resolution"}, nullptr, "--resolution needs screen|full after it"},
      {{"--window-id", "pane"}, nullptr, "--window-id needs an X window id, 0x-hex or decimal, not 'pane'"},
      {{"-window-id", "0"}, nullptr, "--window-id needs an X window id, 0x-hex or decimal, not '0'"},
      {{"--window-id", "0x2c", "--fullscreen"}, nullptr, "--window-id and --fullscreen exclude each other"},
  };
  for (const Case& c : cases) {
    const auto command = read(c.args, c.saver_window);
    EXPECT_FALSE(command.options) << c.says;
    EXPECT_EQ(command.status, 2) << c.says;
    EXPECT_EQ(command.out, "") << c.says;
    // The table holds only the middle of each message; the program's name and the pointer to its
    // help are added here, and the whole line must match, with no newline at its end.
    EXPECT_EQ(command.error, "vortell: " + c.says + " (vortell --help)");
  }
}

// Numbers in their ordinary forms: a sign, an exponent.
TEST(WindowOptions, PaceAndHoldTakeNumbersAsPeopleWriteThem) {
  // The limits 10 and 3600 are included in their ranges. Exponents are fine when the result is in
  // range, so a hold of 1e3 passes here where 1e4 is refused above.
  const struct {
    std::vector<std::string> args;
    double pace, hold;
  } cases[] = {{{"--pace", "1e0", "--hold", "1e3"}, 1, 1000},
               {{"--pace", "+2", "--hold", "+0"}, 2, 0},
               {{"--pace", ".5", "--hold", "2.5e1"}, 0.5, 25},
               {{"--pace", "1,5", "--hold", "0,5"}, 1.5, 0.5},  // a decimal comma, as a German slider writes it
               {{"--pace=10", "--hold=3600"}, 10, 3600}};
  for (const auto& c : cases) {
    const auto command = read(c.args);
    ASSERT_TRUE(command.options) << command.error;
    EXPECT_EQ(command.options->pace, c.pace) << c.args[1];
    EXPECT_EQ(command.options->hold_seconds, c.hold) << c.args[3];
  }
  // A plus sign is accepted for a seed too, though an exponent is not.
  const auto seed = read({"--seed", "+24319"});
  ASSERT_TRUE(seed.options) << seed.error;
  EXPECT_EQ(svc::seed_of(seed.options->clock), 24319);
}

TEST(WindowOptions, TheTitleNamesSeedAndClock) {
  // The two escaped bytes are a middle dot in UTF-8. The space after them matters in the source as
  // well: a hex escape runs on through any hex digits that follow, so a digit there would join it.
  EXPECT_EQ(svc::run_label({12, 34, 56, 78}), "seed 24319 \xC2\xB7 12:34:56.78");
  EXPECT_EQ(svc::run_label({0, 0, 0, 0}), "seed 0 \xC2\xB7 00:00:00.00");
}

// The hexadecimal 0x1a00007 and the decimal 27262983 are the same id in both forms. Zero is
// refused in either form, as X uses it for no window. The whole word must be a number, so a
// leading space, a sign or trailing letters spoil it, and the 23 digits at the end are too many
// for 64 bits.
TEST(GivenWindow, IdsAsXscreensaverWritesThem) {
  EXPECT_EQ(parse_window_id("0x1a00007"), 0x1a00007ul);
  EXPECT_EQ(parse_window_id("0X2C"), 0x2cul);
  EXPECT_EQ(parse_window_id("27262983"), 27262983ul);
  for (const char* bad : {"", "0", "0x", "0x0", "12abc", "-5", " 12", "0x1g", "99999999999999999999999"})
    EXPECT_FALSE(parse_window_id(bad)) << bad;
}

// The signals only note that the end was asked for (the process goes on);
// a window screen then ends the program before it opens a window, quietly,
// and the process ends by that signal.
TEST(EndSignals, ASignalBeforeTheWindowOpensEndsTheProgramByTheSignal) {
  // Each signal gets a child process of its own, because the one that passes is dead afterwards.
  // Exit codes tell the failures apart: 3 if an end was noted before any signal, 4 if the signal
  // was not noted. Were run_program to return, _Exit would give an ordinary exit status and the
  // check for death by signal would fail. The pattern asks for an empty standard error.
  for (const int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          catch_end_signals();
          if (end_signalled()) std::_Exit(3);
          std::raise(signal);
          if (!end_signalled()) std::_Exit(4);
          struct Program {
            // A minimal program for run_program: a run method and a reference to the screen.
            // Setting the graphics mode is the call at which the earlier signal has to take
            // effect.
            svc::Screen& screen;
            void run() { screen.set_graphics_mode(); }
          };
          setenv("DISPLAY", ":0", 1);
          WindowScreen screen("vortell", {}, kVortell.pacing);
          Program program{screen};
          std::_Exit(run_program(program, screen, "vortell"));
        },
        testing::KilledBySignal(signal), "^$")
        << "signal " << signal;
  }
}

// A program that ends on its own (a key, a close) ends with status 0.
TEST(EndSignals, WithNoSignalTheEndIsStatusZero) {
  // The handlers are installed but nothing is raised, so this is the counterpart of the test
  // above: the end comes from the program, and run_program has to return 0 for _Exit to pass on.
  // The body is a macro argument, so a comma outside parentheses would split it.
  EXPECT_EXIT(
      {
        catch_end_signals();
        struct Program {
          svc::Screen& screen;
          void run() { screen.end_program(); }
        };
        WindowScreen screen("vortell", {}, kVortell.pacing);
        Program program{screen};
        std::_Exit(run_program(program, screen, "vortell"));
      },
      testing::ExitedWithCode(0), "^$");
}

// A program that does not answer the first signal is killed by the second.
TEST(EndSignals, ASecondSignalKillsTheProcess) {
  // The program never acts on the first signal, as a hung one would not. Code 4 means the first
  // signal went unnoticed and 5 that the process outlived the second. The empty pattern leaves
  // standard error unchecked, unlike in the two tests before.
  for (const int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          catch_end_signals();
          std::raise(signal);
          if (!end_signalled()) std::_Exit(4);
          std::raise(signal);
          std::_Exit(5);
        },
        testing::KilledBySignal(signal), "")
        << "signal " << signal;
  }
}

}  // namespace
}  // namespace window
