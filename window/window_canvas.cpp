/*
 * Keeps a record of what the window holds (size, block edges, mapped colours, last pixels) and
 * draws by comparing against it. redraw_all rebuilds that record and paints everything; show falls
 * back on it when the record no longer fits, and otherwise paints just the runs that differ from
 * shown_. show_with_report paints a full picture first, then the text over it. redraw_all only
 * paints the surface, so its callers send the result to the window.
 */
#include "window/window_canvas.h"

#include "frontend/monitor_shape.h"
#include "services/palette.h"
#include "window/fault_display.h"

namespace window {
namespace {

// More changed runs than this in one frame: sending the whole window is cheaper.
constexpr std::size_t kMostRects = 2000;
constexpr int kWidth = svc::Screen::kWidth, kHeight = svc::Screen::kHeight;

}  // namespace

// Sizes are differences of neighbouring starts, so blocks meet without gaps or overlap even when
// the scale is not whole: in an area 480 wide, columns are by turns 2 and 1 wide. A run reaching
// the right edge reads the extra entry, column_start_[320].
SDL_Rect WindowCanvas::block(int x, int y, int run) const {
  return {column_start_[x], row_start_[y], column_start_[x + run] - column_start_[x], row_start_[y + 1] - row_start_[y]};
}

void WindowCanvas::fill_block(SDL_Surface* s, int x, int y, int run, std::uint32_t colour) {
  SDL_Rect r = block(x, y, run);
  SDL_FillRect(s, &r, colour);
}

bool WindowCanvas::redraw_all(SDL_Surface* s, const svc::Screen::Pixels& pixels, const svc::PaletteEntries& registers) {
  width_ = s->w;
  height_ = s->h;
  const Rect area = picture_rect(s->w, s->h);
  if (area.w <= 0) return false;
  // Window column X shows screen column (X − area.x) · 320 / area.w, rounded down.
  for (int x = 0; x <= kWidth; ++x) column_start_[x] = svc::monitor_start(area.x, x, area.w, kWidth);
  for (int y = 0; y <= kHeight; ++y) row_start_[y] = svc::monitor_start(area.y, y, area.h, kHeight);
  // Colours are mapped only here. show's partial path ignores `registers`, so a palette change
  // needs invalidate() to become visible.
  for (int k = 0; k < svc::kPaletteSize; ++k) {
    const std::int32_t e = registers[k];
    colours_[k] = SDL_MapRGB(s->format, svc::component_8bit(svc::red_of(e)), svc::component_8bit(svc::green_of(e)),
                             svc::component_8bit(svc::blue_of(e)));
  }
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth;) {
      const std::uint8_t c = pixels[y * kWidth + x];
      int run = 1;
      while (x + run < kWidth && pixels[y * kWidth + x + run] == c) ++run;
      fill_block(s, x, y, run, colours_[c]);
      x += run;
    }
  shown_ = pixels;
  full_ = false;
  return true;
}

void WindowCanvas::show(const svc::Screen::Pixels& pixels, const svc::PaletteEntries& registers) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return;
  if (full_ || report_on_view_ || s->w != width_ || s->h != height_) {
    report_on_view_ = false;
    if (redraw_all(s, pixels, registers)) SDL_UpdateWindowSurface(window_);
    return;
  }
  changed_.clear();
  for (int y = 0; y < kHeight; ++y) {
    const int row = y * kWidth;
    for (int x = 0; x < kWidth; ++x) {
      if (pixels[row + x] == shown_[row + x]) continue;
      // A run of changed pixels of one colour is one block.
      const std::uint8_t c = pixels[row + x];
      // The run also stops at a pixel that already shows this colour: with 0 0 5 0 on view and 5 5
      // 5 5 wanted, it sends two blocks, of 2 and 1 pixels.
      int run = 1;
      while (x + run < kWidth && pixels[row + x + run] == c && shown_[row + x + run] != c) ++run;
      fill_block(s, x, y, run, colours_[c]);
      changed_.push_back(block(x, y, run));
      for (int i = 0; i < run; ++i) shown_[row + x + i] = c;
      // The loop's own ++x adds the last step.
      x += run - 1;
    }
  }
  if (changed_.empty()) return;
  if (changed_.size() > kMostRects) SDL_UpdateWindowSurface(window_);
  else SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
}

void WindowCanvas::show_with_report(const svc::Screen::Pixels& pixels, const svc::PaletteEntries& registers,
                                    const std::vector<std::string>& lines) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  // A report already on view is left alone without comparing `lines`, so new text appears only
  // after invalidate() or a resize.
  if (!s || (report_on_view_ && !full_ && s->w == width_ && s->h == height_)) return;
  if (!redraw_all(s, pixels, registers)) return;
  const FaultTextLayout layout = layout_fault_text(lines, picture_rect(s->w, s->h));
  SDL_Rect box{layout.box.x, layout.box.y, layout.box.w, layout.box.h};
  SDL_FillRect(s, &box, SDL_MapRGB(s->format, 0, 0, 0));
  const Uint32 grey = SDL_MapRGB(s->format, kFaultTextGrey, kFaultTextGrey, kFaultTextGrey);
  for (const Rect& d : layout.dots) {
    SDL_Rect dot{d.x, d.y, d.w, d.h};
    SDL_FillRect(s, &dot, grey);
  }
  // Sent once, after box and dots, so the bare picture is not sent first.
  SDL_UpdateWindowSurface(window_);
  report_on_view_ = true;  // not part of the screen: show() draws the whole screen again
}

}  // namespace window
