// Checks a screenshot of the window against what it must show.
//   window_shot_compare picture SHOT.png EXPECTED.png
//     every window pixel of the window's 4:3 picture area shows the pixel of
//     EXPECTED (a 320 × 200 PNG) whose block holds it, at any window size
//     (smaller than the screen too, as a screensaver's preview pane), and the
//     margins around that area are black;
//   window_shot_compare poster SHOT.png EXPECTED.png
//     the window shows EXPECTED, a picture of the window's own size (a
//     poster), pixel for pixel;
//   window_shot_compare fault SHOT.png REPORT_FILE
//     the fault report in REPORT_FILE is drawn in the window: every dot of
//     its glyphs in the report's grey, the rest of its box black;
//   window_shot_compare refusal SHOT.png LINE_FILE
//     the refused command line's one line in LINE_FILE is drawn, wrapped as
//     the window wraps it, in the same way, and all the rest is black.
// Exit status 0 when it matches, 1 when not (with the first differences), 2 on
// bad input.
#include <png.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/monitor_shape.h"
#include "services/screen.h"
#include "window/fault_display.h"
#include "window/refused_command.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t at(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
};

bool read_png(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    std::cerr << "error: cannot read " << path << ": " << png.message << "\n";
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    std::cerr << "error: cannot decode " << path << ": " << png.message << "\n";
    return false;
  }
  return true;
}

std::string hex(std::uint32_t c) {
  std::ostringstream s;
  s << std::hex << c;
  return s.str();
}

// The screen column (row) that window column (row) `at` shows: the one whose
// run of `monitor_start` holds it (when the window is smaller than the screen,
// some runs are empty and their columns are not shown).
int shown_index(int at, int area, int length, int count) {
  int i = 0;
  while (i + 1 < count && svc::monitor_start(area, i + 1, length, count) <= at) ++i;
  return i;
}

int compare_picture(const Image& shot, const Image& expected) {
  constexpr int W = svc::Screen::kWidth, H = svc::Screen::kHeight;
  if (expected.width != W || expected.height != H) {
    std::cerr << "error: the expected picture is not " << W << " x " << H << "\n";
    return 2;
  }
  const window::Rect r = window::picture_rect(shot.width, shot.height);
  std::vector<int> column(r.w), row(r.h);
  for (int x = 0; x < r.w; ++x) column[x] = shown_index(r.x + x, r.x, r.w, W);
  for (int y = 0; y < r.h; ++y) row[y] = shown_index(r.y + y, r.y, r.h, H);
  int differences = 0;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      const std::uint32_t want = expected.at(column[x], row[y]), got = shot.at(r.x + x, r.y + y);
      if (got != want && ++differences <= 5)
        std::cerr << "window pixel (" << r.x + x << ", " << r.y + y << ") of screen pixel (" << column[x] << ", "
                  << row[y] << "): " << hex(got) << ", expected " << hex(want) << "\n";
    }
  if (differences) std::cerr << differences << " of " << r.w * r.h << " window pixels differ\n";
  // Black margins around the picture.
  int margin = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if ((x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h) && shot.at(x, y) != 0) ++margin;
  if (margin) std::cerr << margin << " pixels of the margins are not black\n";
  return differences || margin ? 1 : 0;
}

int compare_text(const Image& shot, const std::vector<std::string>& lines, bool black_around) {
  const window::FaultTextLayout layout = window::layout_fault_text(lines, window::picture_rect(shot.width, shot.height));
  const window::Rect& b = layout.box;
  std::vector<bool> lit(static_cast<std::size_t>(b.w) * b.h);
  for (const window::Rect& d : layout.dots)
    for (int y = d.y; y < d.y + d.h; ++y)
      for (int x = d.x; x < d.x + d.w; ++x) lit[(y - b.y) * b.w + (x - b.x)] = true;
  constexpr std::uint32_t grey = window::kFaultTextGrey * 0x010101u;
  int differences = 0;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) {
      const std::uint32_t want = lit[(y - b.y) * b.w + (x - b.x)] ? grey : 0;
      if (shot.at(x, y) != want && ++differences <= 5)
        std::cerr << "at (" << x << ", " << y << "): window " << hex(shot.at(x, y)) << ", expected " << hex(want)
                  << "\n";
    }
  if (layout.dots.empty()) {
    std::cerr << "error: the report is empty\n";
    return 2;
  }
  if (differences) std::cerr << differences << " pixels of the report's box differ\n";
  int around = 0;
  for (int y = 0; black_around && y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if ((x < b.x || x >= b.x + b.w || y < b.y || y >= b.y + b.h) && shot.at(x, y) != 0) ++around;
  if (around) std::cerr << around << " pixels around the text are not black\n";
  return differences || around ? 1 : 0;
}

}  // namespace

int compare_poster(const Image& shot, const Image& expected) {
  if (shot.width != expected.width || shot.height != expected.height) {
    std::cerr << "the window is " << shot.width << " x " << shot.height << ", the poster " << expected.width << " x "
              << expected.height << "\n";
    return 1;
  }
  int differences = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (shot.at(x, y) != expected.at(x, y) && ++differences <= 5)
        std::cerr << "pixel (" << x << ", " << y << "): " << hex(shot.at(x, y)) << ", expected "
                  << hex(expected.at(x, y)) << "\n";
  if (differences) std::cerr << differences << " of " << shot.width * shot.height << " pixels differ\n";
  return differences ? 1 : 0;
}

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode != "picture" && mode != "poster" && mode != "fault" && mode != "refusal") {
    std::cerr << "usage: window_shot_compare picture SHOT.png EXPECTED.png | poster SHOT.png EXPECTED.png"
                 " | fault SHOT.png REPORT_FILE | refusal SHOT.png LINE_FILE\n";
    return 2;
  }
  Image shot;
  if (!read_png(argv[2], shot)) return 2;
  if (mode == "picture" || mode == "poster") {
    Image expected;
    if (!read_png(argv[3], expected)) return 2;
    return mode == "picture" ? compare_picture(shot, expected) : compare_poster(shot, expected);
  }
  std::ifstream in(argv[3], std::ios::binary);
  if (!in) {
    std::cerr << "error: cannot read " << argv[3] << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (mode == "fault") return compare_text(shot, window::report_lines(text.str()), false);
  std::string line = text.str();
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return compare_text(shot, window::refusal_lines(line), true);
}
