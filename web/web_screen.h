#pragma once
// The screen of the web page: the 320 × 200 screen drawn on the page's canvas,
// keys from the page, and the window's pace (frontend/pacer.h, the same rules
// and numbers). The program runs on the browser's own thread: where the
// window sleeps, the page yields to the browser (emscripten_sleep, by
// Asyncify), which shows the frame and delivers keys meanwhile. Nothing of
// this is visible to the programs.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "frontend/pacer.h"
#include "services/screen.h"

namespace web {

class FullView;

class WebScreen : public svc::Screen, private window::PacerHost {
 public:
  // `profile`: the pace of the program's drawing (its description's).
  WebScreen(std::string program_name, svc::PacingProfile profile);

  void set_graphics_mode() override;
  void clear_screen() override;
  std::string poll_key() override;
  // The report on the page, over the picture, as the window shows it.
  void fault_stop(const svc::Fault& fault, std::string_view program) override;

  // The title line becomes "PROGRAM — DETAIL" (just PROGRAM when empty).
  void set_title(std::string_view detail);
  // A key as poll_key reports it, from the page.
  void push_key(std::string key) { keys_.push_back(std::move(key)); }
  // A trial has ended, `picture` the last picture finished (the one the
  // title has named): a newly finished one is shown on the page at once.
  void trial_ended(long long picture);
  // Until picture `picture` is finished, the run goes flat out (yielding to
  // the browser now and then), to show the pictures after it sooner.
  void run_fast_until(long long picture) { fast_until_ = picture; }
  // Shows the screen on the page as it is now (or the full-resolution
  // drawing, while `full` shows one).
  void present();
  void show_full(FullView* full) { full_ = full; }

 protected:
  void pace() override;
  void palette_changed() override { palette_dirty_ = true; }

 private:
  bool fast() const { return picture_ < fast_until_; }
  void yield_now_and_then();

  // PacerHost: the page's clock, turns of the browser, the canvas.
  double now() override;
  void sleep(double seconds) override;
  void wait_for_event(double seconds) override { sleep(seconds); }
  void refresh() override;
  bool key_waiting() override { return !keys_.empty(); }

  FullView* full_ = nullptr;
  std::string program_name_;
  window::Pacer pacer_;
  std::deque<std::string> keys_;
  long long fast_until_ = 0, picture_ = 0;
  double last_yield_ = 0, last_present_ = 0;  // when the page was last yielded to, last shown a frame
  bool palette_dirty_ = true, cleared_ = true;
  std::uint64_t shown_writes_ = ~std::uint64_t{0};
  std::uint32_t rgba_palette_[svc::kPaletteSize] = {};
  std::uint32_t rgba_[kWidth * kHeight] = {};
};

}  // namespace web
