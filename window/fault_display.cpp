/*
 * Works out where text lies over the picture, as plain strings and rectangles, without drawing
 * anything. picture_rect places the picture, report_lines or wrapped_lines cut a text into lines,
 * and layout_fault_text turns such lines and a rectangle into a box and one rectangle for each lit
 * dot. No state is kept between calls.
 */
#include "window/fault_display.h"

#include <algorithm>
#include <utility>

#include "window/bitmap_font.h"

namespace window {

Rect picture_rect(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // 4:3 so that 320 × 200 pixels each stand 1.2 times as tall as wide.
  int w = width, h = width * 3 / 4;
  // At 1000 × 600 the full width would need a height of 750, so the height rules: 800 × 600, with
  // 100 left free on either side.
  if (h > height) {
    h = height;
    w = height * 4 / 3;
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

std::vector<std::string> report_lines(std::string_view report) {
  std::vector<std::string> lines;
  while (!report.empty()) {
    const auto end = report.find('\n');
    lines.emplace_back(report.substr(0, end));
    // Without this, end + 1 would wrap round to 0, nothing would be removed and the loop would not
    // end.
    if (end == std::string_view::npos) break;
    report.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> wrapped_lines(std::string_view text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (!line.empty() && line.size() + 1 + word.size() > columns) lines.push_back(std::exchange(line, {}));
    if (!line.empty()) line += ' ';
    // Only a word longer than a whole line gets here, with line empty: "abcdefgh" at 3 columns
    // gives "abc" and "def", and "gh" stays open for the next word. columns must be at least 1, or
    // the word never shrinks.
    while (line.size() + word.size() > columns) {
      const std::size_t room = columns - line.size();
      lines.push_back(line + std::string(word.substr(0, room)));
      line.clear();
      word.remove_prefix(room);
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

FaultTextLayout layout_fault_text(const std::vector<std::string>& lines, const Rect& picture) {
  constexpr int kCellWidth = kGlyphWidth + 1, kCellHeight = kGlyphHeight + 3;
  std::size_t longest = 1;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // Columns of one glyph cell: the longest line and a cell of margin each side
  // fit across the picture; rows keep the picture's 1.2 pixel shape.
  const int columns = static_cast<int>(longest) + 2;
  const int dot_w = std::max(1, picture.w / (columns * kCellWidth));
  // 1.2 × dot_w, rounded to the nearest whole number: 3 gives 20 / 5 = 4.
  const int dot_h = std::max(1, (dot_w * 6 + 2) / 5);
  const int left = picture.x + dot_w * kCellWidth, top = picture.y + dot_h * kCellHeight;

  FaultTextLayout layout;
  layout.box = {picture.x, picture.y, dot_w * kCellWidth * columns,
                dot_h * kCellHeight * (static_cast<int>(lines.size()) + 2)};
  for (std::size_t row = 0; row < lines.size(); ++row)
    for (std::size_t col = 0; col < lines[row].size(); ++col) {
      const Glyph& g = glyph_of(lines[row][col]);
      const int gx = left + static_cast<int>(col) * kCellWidth * dot_w;
      const int gy = top + static_cast<int>(row) * kCellHeight * dot_h;
      for (int r = 0; r < kGlyphHeight; ++r)
        for (int c = 0; c < kGlyphWidth; ++c)
          if (g[r] & (1 << (kGlyphWidth - 1 - c))) layout.dots.push_back({gx + c * dot_w, gy + r * dot_h, dot_w, dot_h});
    }
  return layout;
}

}  // namespace window
