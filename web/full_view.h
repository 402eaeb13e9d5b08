#pragma once
// The page at full resolution: a trial's drawing at the canvas's own device
// pixels (frontend/trial_drawing.h) shown on the page while it has a trial on
// view, in place of the 320 × 200 screen.
#include <cstdint>
#include <vector>

#include "frontend/trial_drawing.h"

namespace web {

class FullView {
 public:
  explicit FullView(svc::FullDrawing& drawing) : drawing_(drawing) {}
  // Draws what is due at the size of the canvas's backing store (its device
  // pixels, as the page sets it) and shows it when it changed; false when the
  // drawing has no trial on view (the screen is shown then).
  bool present();

 private:
  svc::FullDrawing& drawing_;
  std::vector<std::uint32_t> rgba_;
};

}  // namespace web
