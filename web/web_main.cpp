// Both programs on the web page: the page starts one run as
//   main(PROGRAM, CLOCK, SEED, PICTURE[, HOOKS])
// with CLOCK (HH:MM:SS.CC) or SEED (0-65535) empty when the address gives
// none, and PICTURE the picture to go to flat out (empty: none). Neither
// clock nor seed: the time of day, as the programs take it. The page is told
// the programs' descriptions first, then the run's start, its end, its fault
// report or the address's mistake (web/page.js). HOOKS "test-hooks" (which
// only the page's tests give) lets PROGRAM be test-pattern (test_pattern.h).
// RESOLUTION "full" draws each picture again at the canvas's device pixels
// ("screen" or empty: the 320 × 200 screen).
#include <emscripten.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/program_description.h"
#include "frontend/program_runner.h"
#include "frontend/run_title.h"
#include "frontend/seeds.h"
#include "miranth/miranth.h"
#include "miranth/miranth_description.h"
#include "miranth/picture_progress.h"
#include "miranth/poster_system.h"
#include "services/clock.h"
#include "vortell/vortell.h"
#include "vortell/vortell_description.h"
#include "vortell/picture_progress.h"
#include "vortell/poster_system.h"
#include "frontend/trial_drawing.h"
#include "web/full_view.h"
#include "web/test_pattern.h"
#include "web/web_screen.h"
#include "frontend/program_description_json.h"

// Texts as UTF-8 bytes and their length (as in web_screen.cpp).
EM_JS(void, page_programs_, (const char* json, int length), {
  Module.page.programs(JSON.parse(new TextDecoder().decode(HEAPU8.subarray(json, json + length))));
});
EM_JS(void, page_started_, (const char* clock, int length, int seed, const char* ends_by, int ends_length,
                            double fast_until), {
  Module.page.started(new TextDecoder().decode(HEAPU8.subarray(clock, clock + length)), seed,
                      new TextDecoder().decode(HEAPU8.subarray(ends_by, ends_by + ends_length)), fast_until);
});
EM_JS(void, page_ended, (int status), { Module.page.ended(status); });
EM_JS(void, page_refused_, (const char* why, int length), {
  Module.page.refused(new TextDecoder().decode(HEAPU8.subarray(why, why + length)));
});
EM_JS(void, page_choose_, (const char* why, int length), {
  Module.page.choose(new TextDecoder().decode(HEAPU8.subarray(why, why + length)));
});
static void page_choose(const std::string& why) { page_choose_(why.data(), static_cast<int>(why.size())); }
static void page_programs(const std::string& json) { page_programs_(json.data(), static_cast<int>(json.size())); }
static void page_started(const std::string& clock, int seed, std::string_view ends_by, long long fast_until) {
  page_started_(clock.data(), static_cast<int>(clock.size()), seed, ends_by.data(), static_cast<int>(ends_by.size()),
                static_cast<double>(fast_until));
}
static void page_refused(const std::string& why) { page_refused_(why.data(), static_cast<int>(why.size())); }

namespace {

// What the page tells the screen at each trial: the title first, as the
// window's, then the end of the trial with the screen as it is.
// At full resolution, the drawing is told first at a trial's end, so that the
// screen shows it finished then.
class PageObserver : public svc::TrialObserver {
 public:
  PageObserver(web::WebScreen& screen, window::RunTitle<web::WebScreen>& title, svc::TrialObserver* full)
      : screen_(screen), title_(title), full_(full) {}
  void display_prepared() override {
    title_.display_prepared();
    if (full_) full_->display_prepared();
  }
  void trial_ended(const svc::TrialSummary& trial) override {
    if (full_) full_->trial_ended(trial);
    title_.trial_ended(trial);
    screen_.trial_ended(title_.picture());
  }

 private:
  web::WebScreen& screen_;
  window::RunTitle<web::WebScreen>& title_;
  svc::TrialObserver* full_;
};

web::WebScreen* the_screen = nullptr;

template <class Program, class System>
int run(const svc::ProgramDescription& description, const svc::TimeOfDay& time, long long picture, bool full) {
  const svc::FixedClock clock(time);
  // On the heap: its pixels are far more than the 64 KiB stack newer
  // emscripten gives a program by default.
  const auto screen_on_heap = std::make_unique<web::WebScreen>(std::string(description.name), description.pacing);
  web::WebScreen& screen = *screen_on_heap;
  the_screen = &screen;
  screen.run_fast_until(picture > 1 ? picture - 1 : 0);
  page_started(svc::format_time_of_day(time), svc::seed_of(time), description.ends_by, picture > 1 ? picture - 1 : 0);
  window::RunTitle<web::WebScreen> title(screen, time, description.title);
  // At full resolution: each trial drawn again at the canvas's device pixels.
  std::optional<svc::TrialDrawing<Program, System>> drawing;
  std::optional<web::FullView> full_view;
  if (full) {
    // No limit to a frame's drawing: the page's hold after a picture may be
    // shorter than what is left to draw, and the finished picture must show.
    drawing.emplace(nullptr, std::numeric_limits<double>::infinity());
    full_view.emplace(*drawing);
    screen.show_full(&*full_view);
  }
  PageObserver observer(screen, title, drawing ? &*drawing : nullptr);
  Program program(screen, clock, &observer);
  if (drawing) drawing->program = &program;
  const int status = window::run_program(program, screen, description.name);
  screen.present();
  the_screen = nullptr;
  return status;
}

// The programs the page runs, each by its description's name.
struct PageProgram {
  const svc::ProgramDescription* description;
  int (*run)(const svc::ProgramDescription&, const svc::TimeOfDay&, long long picture, bool full);
};
constexpr PageProgram kPrograms[] = {
    {&vortell::kDescription, run<vortell::Vortell, vortell::VortellSystem>},
    {&miranth::kDescription, run<miranth::Miranth, miranth::MiranthSystem>},
};

}  // namespace

// A key from the page: `first` its character, or 0 and the scan code `second`.
extern "C" EMSCRIPTEN_KEEPALIVE void web_push_key(int first, int second) {
  if (!the_screen) return;
  the_screen->push_key(first ? std::string(1, static_cast<char>(first)) : std::string{'\0', static_cast<char>(second)});
}

int run_test_pattern() {
  const auto screen_on_heap = std::make_unique<web::WebScreen>("test-pattern", web::TestPattern::kPacing);
  web::WebScreen& screen = *screen_on_heap;
  the_screen = &screen;
  page_started("", -1, "Escape ends it.", 0);
  web::TestPattern pattern(screen);
  const int status = window::run_program(pattern, screen, "test-pattern");
  screen.present();
  the_screen = nullptr;
  return status;
}

// The picture the address asks for: empty for none, else a whole number from 1.
std::optional<long long> picture_of(const std::string& text) {
  if (text.empty()) return 0;
  if (text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const long long picture = std::stoll(text);
  if (picture < 1) return std::nullopt;
  return picture;
}

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : "";
  const bool test_hooks = argc > 5 && std::string(argv[5]) == "test-hooks";
  const std::string resolution = argc > 6 ? argv[6] : "";
  std::string programs, names;
  for (const PageProgram& p : kPrograms) {
    programs += (programs.empty() ? "[" : ", ") + svc::description_json(*p.description);
    names += (names.empty() ? "" : " or ") + std::string(p.description->name);
  }
  page_programs(programs + "]");
  if (program == "test-pattern" && test_hooks) {
    const int status = run_test_pattern();
    page_ended(status);
    return status;
  }
  const std::string clock_text = argc > 2 ? argv[2] : "", seed_text = argc > 3 ? argv[3] : "";
  const std::string picture_text = argc > 4 ? argv[4] : "";
  const PageProgram* chosen = nullptr;
  for (const PageProgram& p : kPrograms)
    if (p.description->name == program) chosen = &p;
  if (!chosen) {
    page_choose(program.empty() ? "" : "no program '" + program + "': " + names);
    return 2;
  }
  const svc::SystemClock now;
  const svc::RunClock run_clock = svc::choose_run_clock(clock_text.empty() ? nullptr : &clock_text,
                                                        seed_text.empty() ? nullptr : &seed_text, now);
  if (!run_clock.clock) {
    page_refused(run_clock.error);
    return 2;
  }
  const std::optional<long long> picture = picture_of(picture_text);
  if (!picture) {
    // Cut, as a long address would otherwise fill the page.
    const std::string shown = picture_text.size() > 20 ? picture_text.substr(0, 20) + "\u2026" : picture_text;
    page_refused("picture needs a whole number from 1, not '" + shown + "'");
    return 2;
  }
  if (!resolution.empty() && resolution != "full" && resolution != "screen") {
    page_refused("resolution needs full or screen, not '" + resolution.substr(0, 20) + "'");
    return 2;
  }
  const int status = chosen->run(*chosen->description, *run_clock.clock, *picture, resolution == "full");
  page_ended(status);
  return status;
}
