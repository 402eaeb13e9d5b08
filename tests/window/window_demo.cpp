// A small program on the window screen, for the tests in a real X server:
// it opens the window, draws colour bands, and then
//   (no argument)  prints the keys it is given, one line each, until N keys
//                  (--keys N, default 1) have come, and ends with status 0;
//   --fault        raises "Illegal function call" from load_palette, so that
//                  the fault report shows in the window.
// SIGTERM and SIGINT end it as they end the programs.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/end_signals.h"
#include "frontend/program_runner.h"
#include "services/fault.h"
#include "window/window_screen.h"

namespace {

struct Demo {
  window::WindowScreen& screen;
  bool fault = false;
  int keys = 1;

  void draw() {
    svc::FaultPlace place("draw_bands");
    screen.set_graphics_mode();
    // Bands of the default palette's colours 1 … 6 and 9 … 14, nowhere the
    // report's grey or black.
    static constexpr int colours[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
    for (std::int16_t y = 0; y < svc::Screen::kHeight; ++y)
      for (std::int16_t x = 0; x < svc::Screen::kWidth; ++x) screen.set_pixel(x, y, colours[(x / 16 + y / 20) % 12]);
  }

  void run() {
    draw();
    if (fault) {
      svc::FaultPlace place("load_bad_palette");
      std::vector<std::int32_t> entries(256, -1);
      entries[5] = 64;  // a component above 63
      screen.load_palette(entries);
    }
    for (int taken = 0; taken < keys;) {
      screen.read_pixel(std::int16_t{0}, std::int16_t{0});  // keeps the pace (and the events) going
      const std::string key = screen.poll_key();
      if (key.empty()) continue;
      ++taken;
      std::cout << "key";
      for (unsigned char c : key) std::cout << ' ' << static_cast<int>(c);
      std::cout << std::endl;
    }
    screen.end_program();
  }
};

}  // namespace

int main(int argc, char** argv) {
  window::catch_end_signals();
  // Its loop of a read and a key poll at 100 µs: the window takes its events every frame.
  window::WindowScreen screen("window_demo", {}, {.seconds_per_read = 20e-6, .seconds_per_poll = 80e-6});
  Demo demo{screen};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fault") {
      demo.fault = true;
    } else if (arg == "--keys" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      demo.keys = std::atoi(argv[++i]);
    } else {
      std::cerr << "usage: window_demo [--fault] [--keys N]\n";
      return 2;
    }
  }
  return window::run_program(demo, screen, "window_demo");
}
