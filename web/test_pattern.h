#pragma once
// A test pattern for the page's own tests, run as program=test-pattern: colour
// bands of the default palette, then keys until Escape ends it. Each key is
// shown in the title line as its codes ("key 0 72"); "f" raises "Illegal
// function call" from load_palette, so that the page shows a fault's report.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/program_description.h"
#include "services/fault.h"
#include "services/screen.h"

namespace web {

class TestPattern {
 public:
  // Its loop of a read and a key poll at 100 µs: the page gets a turn, and
  // its keys, every frame.
  static constexpr svc::PacingProfile kPacing{.seconds_per_read = 20e-6, .seconds_per_poll = 80e-6};

  template <class TitledScreen>
  explicit TestPattern(TitledScreen& screen)
      : screen_(screen), title_([&screen](const std::string& t) { screen.set_title(t); }) {}

  void run() {
    svc::FaultPlace place("draw_bands");
    screen_.set_graphics_mode();
    static constexpr int colours[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
    for (std::int16_t y = 0; y < svc::Screen::kHeight; ++y)
      for (std::int16_t x = 0; x < svc::Screen::kWidth; ++x) screen_.set_pixel(x, y, colours[(x / 16 + y / 20) % 12]);
    for (;;) {
      screen_.read_pixel(std::int16_t{0}, std::int16_t{0});  // keeps the pace going
      const std::string key = screen_.poll_key();
      if (key.empty()) continue;
      std::string codes = "key";
      for (unsigned char c : key) codes += " " + std::to_string(static_cast<int>(c));
      title_(codes);
      if (key == "\x1b") screen_.end_program();
      if (key == "f") {
        svc::FaultPlace bad("load_bad_palette");
        std::vector<std::int32_t> entries(256, -1);
        entries[5] = 64;  // a component above 63
        screen_.load_palette(entries);
      }
    }
  }

 private:
  svc::Screen& screen_;
  std::function<void(const std::string&)> title_;
};

}  // namespace web
