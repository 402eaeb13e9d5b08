#include "web_screen.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// The page's side (web/page.js): Module.page.
// The 320 × 200 RGBA pixels, viewed in place in the memory of the program.
EM_JS(void, page_present, (const std::uint32_t* rgba), {
  Module.page.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4));
});
EM_JS(void, page_title, (const char* text), { Module.page.title(UTF8ToString(text)); });
EM_JS(void, page_trial_ended, (), { Module.page.trialEnded(); });
EM_JS(void, page_fault, (const char* report), { Module.page.fault(UTF8ToString(report)); });

namespace web {
namespace {

double now_seconds() { return emscripten_get_now() / 1000; }

// Yields to the browser for about `seconds` (at least until its next turn).
void sleep_seconds(double seconds) { emscripten_sleep(seconds > 0 ? static_cast<unsigned>(seconds * 1000 + 0.5) : 0); }

// A 6-bit component as 8 bits, rounded as the PNG writer rounds it.
std::uint32_t to8(int v) { return static_cast<std::uint32_t>((v * 255 + 31) / 63); }

}  // namespace

WebScreen::WebScreen(std::string program_name)
    : program_name_(std::move(program_name)), profile_(pacing_profile_for(program_name_)) {
  set_pace_interval(kReadsPerPace);
}

void WebScreen::set_title(std::string_view detail) {
  std::string title = program_name_;
  if (!detail.empty()) title += " \xE2\x80\x94 " + std::string(detail);  // an em dash
  page_title(title.c_str());
  title_ = std::move(title);
}

void WebScreen::set_graphics_mode() {
  Screen::set_graphics_mode();
  restart_clock();
  present();
}

void WebScreen::restart_clock() {
  virtual_time_ = now_seconds();
  pending_ = 0;
}

void WebScreen::clear_screen() {
  if (finished_picture_on_view()) hold_picture();
  Screen::clear_screen();
  cleared_ = true;
  reads_since_clear_ = 0;
  held_ = false;
  key_since_clear_ = false;
}

std::string WebScreen::poll_key() {
  if (profile_.hold_at_poll && finished_picture_on_view()) hold_picture();
  charge(profile_.seconds_per_poll);
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  key_since_clear_ = true;
  return key;
}

void WebScreen::pace() {
  Screen::pace();
  reads_since_clear_ += kReadsPerPace;
  last_read_time_ = virtual_time_ + pending_;
  charge(profile_.seconds_per_read * kReadsPerPace);
}

bool WebScreen::finished_picture_on_view() const {
  return !fast() && !held_ && !key_since_clear_ && reads_since_clear_ >= profile_.hold_after_reads;
}

void WebScreen::charge(double seconds) {
  pending_ += seconds;
  if (pending_ >= kFramePeriod) catch_up();
}

// Virtual time has run a frame ahead: show the frame and give the browser its
// turn until real time has caught up. Running fast, a turn every 50 ms.
void WebScreen::catch_up() {
  if (fast()) {
    pending_ = 0;
    if (now_seconds() - last_yield_ >= kMostLag) {
      present();
      sleep_seconds(0);
      last_yield_ = now_seconds();
    }
    return;
  }
  virtual_time_ += pending_;
  pending_ = 0;
  const double now = now_seconds();
  if (virtual_time_ < now - kMostLag) virtual_time_ = now - kMostLag;
  if (now - last_present_ >= kPresentPeriod) {
    present();
    last_present_ = now;
  }
  sleep_seconds(virtual_time_ - now_seconds());
}

void WebScreen::hold_picture() {
  held_ = true;
  present();
  // On view since its last point was drawn (in virtual time, which real time tracks).
  const double until = std::min(last_read_time_, virtual_time_ + pending_) + profile_.hold_seconds;
  while (keys_.empty()) {
    const double left = until - now_seconds();
    if (left <= 0) break;
    sleep_seconds(std::min(left, 0.05));
  }
  restart_clock();
}

void WebScreen::trial_ended() {
  // "… — picture N", as the window's title names the picture on view.
  static constexpr std::string_view kPicture = " \xE2\x80\x94 picture ";
  if (const auto at = title_.rfind(kPicture); at != std::string::npos)
    picture_ = std::max(picture_, std::atoll(title_.c_str() + at + kPicture.size()));
  if (fast_until_ && picture_ >= fast_until_) {
    fast_until_ = 0;
    restart_clock();  // at the pace from here
  }
  if (!fast()) present();
  page_trial_ended();
}

// The screen as RGBA for the canvas, when it has changed since last shown.
void WebScreen::present() {
  if (palette_dirty_) {
    for (int k = 0; k < svc::kPaletteSize; ++k) {
      const std::int32_t e = registers()[k];
      rgba_palette_[k] = to8(svc::red_of(e)) | to8(svc::green_of(e)) << 8 | to8(svc::blue_of(e)) << 16 | 0xFF000000u;
    }
  } else if (!cleared_ && shown_writes_ == pixel_writes()) {
    return;
  }
  const Pixels& p = pixels();
  for (std::size_t k = 0; k < p.size(); ++k) rgba_[k] = rgba_palette_[p[k]];
  palette_dirty_ = cleared_ = false;
  shown_writes_ = pixel_writes();
  page_present(rgba_);
}

void WebScreen::fault_stop(const svc::Fault& fault, std::string_view program) {
  Screen::fault_stop(fault, program);  // the report on the console too
  present();
  page_fault(svc::fault_report(fault, program).c_str());
}

}  // namespace web
