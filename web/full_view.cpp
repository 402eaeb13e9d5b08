/*
 * Takes a trial's drawing at the canvas's size, packs its colours into rgba_ and hands that buffer
 * to the page.
 */
#include "web/full_view.h"

#include <emscripten.h>

// W × H RGBA pixels, viewed in place in the program's memory.
EM_JS(void, page_present_full, (const std::uint32_t* rgba, int width, int height), {
  Module.page.presentFull(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});

EM_JS(int, page_canvas_width, (), { return Module.page.canvasWidth(); });
EM_JS(int, page_canvas_height, (), { return Module.page.canvasHeight(); });

namespace web {

bool FullView::present() {
  if (!drawing_.on_view()) return false;
  const int width = page_canvas_width(), height = page_canvas_height();
  // Still true with nothing new to show, since false would bring the 320 × 200 screen back.
  if (!drawing_.frame(width, height)) return true;
  const std::vector<std::uint16_t>& c = drawing_.colours();
  // Three components make one pixel, red in the low byte: 255, 128, 0 gives 0xFF0080FF.
  rgba_.resize(c.size() / 3);
  for (std::size_t k = 0; k < rgba_.size(); ++k)
    rgba_[k] = c[3 * k] | std::uint32_t{c[3 * k + 1]} << 8 | std::uint32_t{c[3 * k + 2]} << 16 | 0xFF000000u;
  page_present_full(rgba_.data(), width, height);
  return true;
}

}  // namespace web
