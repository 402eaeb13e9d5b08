#include "web/web_screen.h"

#include <emscripten.h>

#include "web/full_view.h"

// The page's side (web/page.js): Module.page.
// The 320 × 200 RGBA pixels, viewed in place in the memory of the program.
EM_JS(void, page_present, (const std::uint32_t* rgba), {
  Module.page.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4));
});
// Texts go as UTF-8 bytes and their length, decoded on the page's side, which
// needs nothing of emscripten's runtime library whatever its version.
EM_JS(void, page_title, (const char* text, int length), {
  Module.page.title(new TextDecoder().decode(HEAPU8.subarray(text, text + length)));
});
EM_JS(void, page_trial_ended, (), { Module.page.trialEnded(); });
EM_JS(void, page_fault, (const char* report, int length), {
  Module.page.fault(new TextDecoder().decode(HEAPU8.subarray(report, report + length)));
});

namespace web {
namespace {

// pace() runs once every this many pixel reads, as in the window.
constexpr std::uint32_t kReadsPerPace = 16;
// While a picture grows, the canvas is redrawn at most this often (a clear,
// a hold and a finished picture show at once); the pace is the window's all
// the same. Each redraw costs the browser about 0.45% of a core per redraw a
// second in headless Chromium's software compositing (0.23% its display
// process scaling the canvas to the page, the rest the page's compositing),
// next to the programs' own 4–5%: 5 a second still shows a picture grow.
constexpr double kPresentPeriod = 1.0 / 5;
// The pacer's frame: the program yields to the browser this often (each
// yield unwinds and rewinds its stack, by Asyncify); keys wait at most this long.
constexpr double kFramePeriod = 1.0 / 20;
// Flat out, the browser gets a turn this often, so that the page stays live.
constexpr double kFastTurn = 0.05;

// A 6-bit component as 8 bits, rounded as the PNG writer rounds it.
std::uint32_t to8(int v) { return static_cast<std::uint32_t>((v * 255 + 31) / 63); }

}  // namespace

WebScreen::WebScreen(std::string program_name, svc::PacingProfile profile)
    : program_name_(std::move(program_name)), pacer_(profile, *this) {
  set_pace_interval(kReadsPerPace);
  pacer_.set_frame_period(kFramePeriod);
}

double WebScreen::now() { return emscripten_get_now() / 1000; }

// A turn of the browser for about `seconds` (at least until its next turn).
void WebScreen::sleep(double seconds) {
  emscripten_sleep(seconds > 0 ? static_cast<unsigned>(seconds * 1000 + 0.5) : 0);
}

void WebScreen::set_title(std::string_view detail) {
  std::string title = program_name_;
  if (!detail.empty()) title += " \xE2\x80\x94 " + std::string(detail);  // an em dash
  page_title(title.data(), static_cast<int>(title.size()));
}

void WebScreen::set_graphics_mode() {
  Screen::set_graphics_mode();
  pacer_.restart();
  present();
}

void WebScreen::clear_screen() {
  if (!fast()) pacer_.on_clear();
  Screen::clear_screen();
  cleared_ = true;
}

std::string WebScreen::poll_key() {
  if (fast()) yield_now_and_then();
  else pacer_.on_poll();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  pacer_.on_key_taken();
  return key;
}

void WebScreen::pace() {
  Screen::pace();
  if (fast()) yield_now_and_then();
  else pacer_.on_reads(kReadsPerPace);
}

void WebScreen::yield_now_and_then() {
  if (now() - last_yield_ < kFastTurn) return;
  present();
  sleep(0);
  last_yield_ = now();
}

// The pacer's frame: shown every kPresentPeriod / kFramePeriod frames (half a
// frame early rather than a frame late, the browser's turns not being exact).
void WebScreen::refresh() {
  if (now() - last_present_ >= kPresentPeriod - kFramePeriod / 2) present();
}

// A finished picture is shown at once, for the page to tell of it with the
// canvas complete; a trial that ends without one (miranth gives up a few a
// second) waits for the next redraw.
void WebScreen::trial_ended(long long picture) {
  const bool finished = picture > picture_;
  picture_ = picture;
  if (fast_until_ && picture_ >= fast_until_) {
    fast_until_ = 0;
    pacer_.restart();  // at the pace from here
  }
  if (finished && !fast()) present();
  page_trial_ended();
}

// The screen as RGBA for the canvas, when it has changed since last shown.
void WebScreen::present() {
  // Flat out, the pictures on the way are not drawn again: the screen shows.
  if (full_ && !fast() && full_->present()) return;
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
  last_present_ = now();
}

void WebScreen::fault_stop(const svc::Fault& fault, std::string_view program) {
  Screen::fault_stop(fault, program);  // the report on the console too
  present();
  const std::string report = svc::fault_report(fault, program);
  page_fault(report.data(), static_cast<int>(report.size()));
}

}  // namespace web
