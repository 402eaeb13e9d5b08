/*
 * Checks the two decisions behind showing a refused command line: which window gets the message,
 * and how its one line is broken up to stay readable there. The window is looked for in argument
 * lists that are wrong in some other way, so a bad option elsewhere must not hide a good window
 * id. The wrapped lines are then passed through the fault text layout, with the dimensions of a
 * small preview pane, to see that they fit.
 */
#include "window/refused_command.h"

#include <gtest/gtest.h>

#include "window/fault_display.h"

namespace window {
namespace {

using Kind = WindowPlace::Kind;

TEST(RefusalWindow, TheGivenWindowARunWouldDrawIn) {
  struct Case {
    std::vector<std::string> args;
    const char* saver_window;
    std::optional<WindowPlace> expected;
  };
  // The root window is a given window without an id; a named window has the same kind with its id
  // filled in.
  const WindowPlace root{Kind::given_window, std::nullopt};
  const Case cases[] = {
      {{"--seed", "70000"}, nullptr, std::nullopt},                      // its own window
      {{"--fullscreen", "--pace", "0"}, "", std::nullopt},                // full screen; XSCREENSAVER_WINDOW empty
      {{"--root", "--seed", "70000"}, nullptr, root},
      {{"-root", "--hold", "1e9"}, nullptr, root},                        // xscreensaver's one dash
      {{"--seed", "x"}, "0x2a", WindowPlace{Kind::given_window, 42}},     // the daemon's window, no --root
      {{"--root", "--pace", "0"}, "42", WindowPlace{Kind::given_window, 42}},
      {{"--root", "--window-id", "0x10", "--seed", "x"}, "42", WindowPlace{Kind::given_window, 16}},  // the line first
      {{"-root", "-window-id", "99", "--bogus"}, nullptr, WindowPlace{Kind::given_window, 99}},
      {{"--window-id=0x10", "--bogus"}, nullptr, WindowPlace{Kind::given_window, 16}},
      // The window's id is what is wrong: no window to draw in.
      {{"--root", "--window-id", "nothing"}, nullptr, std::nullopt},
      {{"--root", "--window-id"}, nullptr, std::nullopt},
      {{"--root", "--window-id", "0"}, nullptr, std::nullopt},
      {{"--root", "--seed", "x"}, "nothing", std::nullopt},
  };
  for (const Case& c : cases) {
    // The line is put together only to label a failure. Presence is compared first, so that both
    // optionals are known to hold a place before their fields are read; when both are empty, the
    // case is done.
    const auto place = refusal_window(c.args, c.saver_window);
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    ASSERT_EQ(place.has_value(), c.expected.has_value()) << line;
    if (!place) continue;
    EXPECT_EQ(place->kind, c.expected->kind) << line;
    EXPECT_EQ(place->x_window, c.expected->x_window) << line;
  }
}

TEST(WrappedLines, BreaksAtSpacesAndCutsLongWords) {
  struct Case {
    std::string text;
    std::size_t columns;
    std::vector<std::string> expected;
  };
  // The width is inclusive: "vortell: --pace:" is exactly 16 characters and stays whole. A word
  // longer than a line starts on a line of its own and is cut at the width, so 16 characters at
  // width 8 fill two lines, and the "b" after them starts a third.
  const Case cases[] = {
      {"vortell: --pace: '20' is not a number", 16, {"vortell: --pace:", "'20' is not a", "number"}},
      {"exactly sixteen!", 16, {"exactly sixteen!"}},
      {"a 0123456789abcdef b", 8, {"a", "01234567", "89abcdef", "b"}},
      {"", 8, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped_lines(c.text, c.columns), c.expected) << c.text;
}

// The first line ends after 36 characters, because " 0-65535," would bring it to 45, past the
// limit of 40.
TEST(RefusalLines, FitThePreviewPaneAndStopAtTwelve) {
  const std::string line = "vortell: --seed needs a whole number 0-65535, not '70000' (vortell --help)";
  EXPECT_EQ(refusal_lines(line),
            (std::vector<std::string>{"vortell: --seed needs a whole number", "0-65535, not '70000' (vortell --help)"}));
  // Glyphs at least one dot wide in a 300-pixel pane: 40 columns and a margin each side.
  EXPECT_GE(layout_fault_text(refusal_lines(line), picture_rect(300, 200)).dots.front().w, 1);
  // A 300 by 200 pane holds a 4:3 picture only about 266 pixels wide. Forty columns and two margin
  // cells at 6 dots each need 252, so one-pixel dots still fit.
  EXPECT_LE(layout_fault_text(refusal_lines(line), picture_rect(300, 200)).box.w, 300);
  // One word of 1000 characters would fill 25 lines of 40, so it tests both the cutting of words
  // and the limit of twelve lines. The last line gives up three characters for the dots, 37 + 3 =
  // 40, and so keeps within the width.
  const std::vector<std::string> long_one = refusal_lines(std::string(1000, 'x'));
  ASSERT_EQ(long_one.size(), 12u);
  EXPECT_EQ(long_one.back(), std::string(37, 'x') + "...");
  for (const std::string& l : long_one) EXPECT_LE(l.size(), 40u);
}

}  // namespace
}  // namespace window
