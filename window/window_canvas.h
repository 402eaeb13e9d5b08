#pragma once
// Draws the 320 × 200 screen into a window's surface: each pixel as a block
// 1.2 times as tall as wide (nearest neighbour) in the largest centred 4:3
// area, black around it. Only pixels that changed since the last frame are
// drawn and sent, so that a picture growing point by point costs little.
#include <SDL.h>

#include <string>
#include <vector>

#include "services/palette.h"
#include "services/screen.h"

namespace window {

class WindowCanvas {
 public:
  explicit WindowCanvas(SDL_Window* window) : window_(window) {}

  // The next frame redraws everything (palette loaded, window resized or exposed).
  void invalidate() { full_ = true; }
  // Shows what changed in `pixels` since the last frame.
  void show(const svc::Screen::Pixels& pixels, const svc::PaletteEntries& registers);
  // Shows the screen with the lines of a fault report drawn over it; again
  // only when the window needs it (invalidated, resized).
  void show_with_report(const svc::Screen::Pixels& pixels, const svc::PaletteEntries& registers,
                        const std::vector<std::string>& lines);

 private:
  bool redraw_all(SDL_Surface* s, const svc::Screen::Pixels& pixels, const svc::PaletteEntries& registers);
  void fill_block(SDL_Surface* s, int x, int y, int run, std::uint32_t colour);
  SDL_Rect block(int x, int y, int run) const;

  SDL_Window* window_;
  bool full_ = true;
  bool report_on_view_ = false;  // the window shows a report, not just the screen
  svc::Screen::Pixels shown_{};
  std::uint32_t colours_[svc::kPaletteSize]{};
  int width_ = 0, height_ = 0;
  // Where each screen column and row begins in the window (one more at the end).
  int column_start_[svc::Screen::kWidth + 1]{};
  int row_start_[svc::Screen::kHeight + 1]{};
  std::vector<SDL_Rect> changed_;
};

}  // namespace window
