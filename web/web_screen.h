#pragma once
// The screen of the web page: the 320 × 200 screen drawn on the page's canvas,
// keys from the page, and the window's pace (web_pacing.h). The program runs
// on the browser's own thread: where the window would sleep, the page yields
// to the browser (emscripten_sleep, by Asyncify), which shows the frame and
// delivers keys meanwhile. Nothing of this is visible to the programs.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "screen.h"
#include "web_pacing.h"

namespace web {

class WebScreen : public svc::Screen {
 public:
  explicit WebScreen(std::string program_name);

  void set_graphics_mode() override;
  void clear_screen() override;
  std::string poll_key() override;
  // The report on the page, over the picture, as the window shows it.
  void fault_stop(const svc::Fault& fault, std::string_view program) override;

  // The title line becomes "PROGRAM — DETAIL" (just PROGRAM when empty).
  void set_title(std::string_view detail);
  // A key as poll_key reports it, from the page.
  void push_key(std::string key) { keys_.push_back(std::move(key)); }
  // A trial has ended: the page is shown the screen as it is now. The
  // picture the title names then is the last one finished.
  void trial_ended();
  // Until picture `picture` is finished, the run goes flat out (yielding to
  // the browser now and then), to show the pictures after it sooner.
  void run_fast_until(long long picture) { fast_until_ = picture; }

 protected:
  void pace() override;
  void palette_changed() override { palette_dirty_ = true; }
 public:
  // Shows the screen on the page as it is now.
  void present();

 private:

 private:
  void restart_clock();
  void charge(double seconds);
  void catch_up();
  bool finished_picture_on_view() const;
  void hold_picture();
  bool fast() const { return picture_ < fast_until_; }

  std::string program_name_;
  std::string title_;
  PacingProfile profile_;
  std::deque<std::string> keys_;
  double virtual_time_ = 0, pending_ = 0, last_read_time_ = 0, last_yield_ = 0, last_present_ = 0;
  std::uint64_t reads_since_clear_ = 0;
  bool held_ = false, key_since_clear_ = false;
  bool palette_dirty_ = true, cleared_ = true;
  long long fast_until_ = 0, picture_ = 0;
  std::uint64_t shown_writes_ = ~std::uint64_t{0};
  std::uint32_t rgba_palette_[svc::kPaletteSize] = {};
  std::uint32_t rgba_[kWidth * kHeight] = {};
};

}  // namespace web
