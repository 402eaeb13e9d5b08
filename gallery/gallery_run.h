#pragma once
// What a gallery run does for either program: counts trials and pictures,
// writes each trial's log line and each picture's PNG when the trial ends, and
// stops the program the way a person would, by a key, once the stop rule is met.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/program_watcher.h"
#include "gallery/json_object.h"
#include "gallery/options.h"
#include "services/clock.h"
#include "services/fault.h"
#include "services/memory_screen.h"
#include "services/observer.h"

namespace gallery {

// What one seed's run of an atlas gave: its catalogue lines (one a picture,
// then one for a fault that ended the run early) and the same as values.
struct SeedPicture {
  long long picture = 0, trial = 0;
  std::string screen_crc32, palette_crc32;
};
struct SeedFault {
  long long picture = 0, trial = 0;  // the picture it did not reach, the trial that faulted
  std::string message, place;
};
struct SeedRun {
  std::string catalogue;
  // The CRC-32 of the poster of its first picture (rgb_crc32), once an atlas
  // with posters has written it; its catalogue line then names it.
  std::string poster_crc32;
  std::vector<SeedPicture> pictures;
  std::optional<SeedFault> fault;
};

class GalleryRun : public svc::TrialObserver {
 public:
  // `stop_key` is the key that ends the program (its description's end_key).
  // With `seed_run` (a seed of an atlas) the pictures are named by seed and
  // recorded there; otherwise by clock.
  GalleryRun(const Options& options, svc::MemoryScreen& screen, std::string stop_key, SeedRun* seed_run = nullptr);
  ~GalleryRun();

  // A trial has ended, as its program sums it up: its fields are the
  // program's part of the log line, the members between "trial" and
  // "picture", such as `"end": "limit", "iteration": 61001`. A picture trial gets the next picture
  // number and, with --out, its PNG of the screen as it is now. Trials that end
  // after the stop rule was met are not counted or written.
  void trial_ended(const svc::TrialSummary& trial) override;
  // The same with the fields already written.
  void trial_ended(const JsonObject& fields, bool is_picture);

  // The program ended on a fault: the log's last line names it.
  void fault(const svc::Fault& fault);

  // Writes out the log (with name_pictures, says when there was no picture
  // to write); a log that could not be written throws
  // std::runtime_error, so that the run does not end as a success.
  void finish();

  long long trials_ended() const { return trials_; }
  long long pictures() const { return pictures_; }
  bool stopped() const { return stopped_; }

 private:
  const Options& options_;
  svc::MemoryScreen& screen_;
  std::string stop_key_;
  SeedRun* seed_run_;
  JsonObject run_fields_;  // "seed": N, "clock": "HH:MM:SS.CC"
  std::FILE* log_ = nullptr;
  bool own_log_ = false;
  long long trials_ = 0;
  long long pictures_ = 0;
  bool stopped_ = false;
  bool faulted_ = false;
  // The screen's digest as last taken, and the screen's counts then: a trial
  // that drew nothing leaves the screen, and so its digest, as it was.
  struct ScreenDigest {
    std::uint64_t pixel_writes = 0, clears = 0;
    std::string text;
  };
  std::optional<ScreenDigest> screen_digest_;
  const std::string& screen_crc_text();
  // Throws the log's failure, naming the file and errno's reason.
  [[noreturn]] void log_failed() const;
};

// The PNG names: vortell-12.34.56.78-picture-0003.png for a plain run,
// vortell-seed-00042-picture-0003.png in an atlas.
std::string clock_picture_name(std::string_view program, const svc::TimeOfDay& clock, long long picture);
std::string seed_picture_name(std::string_view program, long long seed, long long picture);

// An observer of a run besides its GalleryRun, which may read the program's
// state (such as an atlas's poster of the first picture).
using svc::ProgramWatcher;

// Tells `first` everything, then `second`.
class ObserverPair : public svc::TrialObserver {
 public:
  ObserverPair(svc::TrialObserver& first, svc::TrialObserver& second) : first_(first), second_(second) {}
  void display_prepared() override {
    first_.display_prepared();
    second_.display_prepared();
  }
  void trial_ended(const svc::TrialSummary& trial) override {
    first_.trial_ended(trial);
    second_.trial_ended(trial);
  }

 private:
  svc::TrialObserver &first_, &second_;
};

// Runs Program on a memory screen from the options' clock, the GalleryRun its
// observer, which writes the trial lines, after `watcher` (if any). A fault
// ends the log and is reported on standard error (for a seed of an atlas, in
// its SeedRun instead).
template <class Program>
int run_gallery(const Options& options, std::string_view name, std::string stop_key, SeedRun* seed_run = nullptr,
                ProgramWatcher<Program>* watcher = nullptr) {
  svc::MemoryScreen screen;
  const svc::FixedClock clock(options.clock);
  GalleryRun run(options, screen, std::move(stop_key), seed_run);
  std::optional<ObserverPair> both;
  if (watcher) both.emplace(*watcher, run);
  Program program(screen, clock, both ? static_cast<svc::TrialObserver*>(&*both) : &run);
  if (watcher) watcher->program = &program;
  int status = 0;
  try {
    program.run();
  } catch (const svc::ProgramEnded&) {
  } catch (const svc::Fault& fault) {
    run.fault(fault);
    if (!seed_run) std::cerr << svc::fault_report(fault, name) << std::flush;
    status = 1;
  }
  run.finish();
  return status;
}

}  // namespace gallery
