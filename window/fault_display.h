#pragma once
// Where the fault report's text goes in the window: its lines in the window's
// bitmap font, scaled to be readable at the window's size, in the top left of
// the picture on a black box. Pure layout, so that it can be tested, and the
// tests in a real X server can tell what the window must show.
#include <string>
#include <string_view>
#include <vector>

namespace window {

// The grey of the report's text (the PC's usual text colour).
inline constexpr int kFaultTextGrey = 170;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct FaultTextLayout {
  Rect box;                 // black behind the text
  std::vector<Rect> dots;   // the lit cells of the glyphs
};

// The picture's place in a window of `width` × `height`: the largest 4:3
// rectangle, centred, so each of the 320 × 200 pixels is 1.2 times as tall as wide.
Rect picture_rect(int width, int height);

// The lines of a report as shown ("a\n\nb\n" is "a", "", "b").
std::vector<std::string> report_lines(std::string_view report);

// `text` split at spaces into lines of at most `columns` characters, a word
// longer than that cut (the wrap of a one-line message in the window).
std::vector<std::string> wrapped_lines(std::string_view text, std::size_t columns);

// The layout of the report's lines over the picture at `picture`.
FaultTextLayout layout_fault_text(const std::vector<std::string>& lines, const Rect& picture);

}  // namespace window
