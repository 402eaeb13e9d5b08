/*
 * Turns the end of each trial into records: a log line and, for a picture trial, a PNG and a
 * seed's catalogue entry, as the options and the kind of run ask. trial_ended counts first, then
 * writes the picture, the catalogue entry and the log line, and checks the limits last; once one
 * is met it pushes the stop key, and later trials are ignored. finish must be called after the
 * program ends, because the destructor closes the log without reporting a failure.
 */
#include "gallery/gallery_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "frontend/echoed_text.h"
#include "frontend/screen_digest.h"
#include "gallery/make_directory.h"
#include "gallery/png_writer.h"
#include "gallery/poster_size.h"

namespace gallery {
namespace {

// Computed afresh at each call: the cached screen digest is keyed on pixel writes and clears,
// which do not speak for the palette registers.
std::string palette_crc_text(const svc::Screen& screen) { return svc::crc32_text(svc::palette_crc32(screen.registers())); }

}  // namespace

std::string clock_picture_name(std::string_view program, const svc::TimeOfDay& clock, long long picture) {
  std::string text = svc::format_time_of_day(clock);
  for (char& c : text)
    if (c == ':') c = '.';
  char number[32];
  std::snprintf(number, sizeof number, "%04lld", picture);
  return std::string(program) + "-" + text + "-picture-" + number + ".png";
}

std::string seed_picture_name(std::string_view program, long long seed, long long picture) {
  char numbers[64];
  // Two numbers of up to 20 characters, 19 fixed characters and the terminator need at most 60
  // bytes, so the name is never cut. The widths are minimums: seed 123456 keeps its six digits.
  std::snprintf(numbers, sizeof numbers, "-seed-%05lld-picture-%04lld.png", seed, picture);
  return std::string(program) + numbers;
}

// `options` and `screen` are kept by reference and must outlive the run. run_fields_ is built once
// because each log line and catalogue entry starts with the same seed and clock.
GalleryRun::GalleryRun(const Options& options, svc::MemoryScreen& screen, std::string stop_key, SeedRun* seed_run)
    : options_(options),
      screen_(screen),
      stop_key_(std::move(stop_key)),
      seed_run_(seed_run),
      run_fields_(JsonObject().whole("seed", options.seed).text("clock", svc::format_time_of_day(options.clock))) {
  // The picture directory first, so that the log may go in it.
  if (!options_.out_dir.empty()) make_directory(options_.out_dir);
  if (options_.log_path == "-") {
    log_ = stdout;
  } else if (!options_.log_path.empty()) {
    log_ = std::fopen(options_.log_path.c_str(), "w");
    if (!log_) log_failed();
    // Set only for a file opened here, so that standard output is flushed at the end but not
    // closed.
    own_log_ = true;
  }
}

void GalleryRun::log_failed() const {
  // Read before the strings below are built, as that could change errno. Zero means no reason was
  // left, and the message then says only that a write failed.
  const int error = errno;
  const std::string log = options_.log_path == "-" ? "to standard output" : svc::echoed(options_.log_path);
  throw std::runtime_error("cannot write the log " + log + ": " + (error ? std::strerror(error) : "a write failed"));
}

GalleryRun::~GalleryRun() {
  if (!log_) return;
  if (own_log_) std::fclose(log_);
  else std::fflush(log_);
}

void GalleryRun::finish() {
  // Asked for no file, a run that drew no picture says so rather than nothing.
  if (options_.name_pictures && pictures_ == 0 && !faulted_)
    std::cerr << "attractor-gallery: no picture in " << trials_ << (trials_ == 1 ? " trial" : " trials")
              << "; nothing written\n";
  if (!log_) return;
  // Cleared so that a reason found afterwards comes from this flush or close; ferror also catches
  // a write that failed earlier in the run.
  errno = 0;
  bool failed = std::fflush(log_) != 0 || std::ferror(log_);
  const int flush_error = errno;
  if (own_log_) failed = std::fclose(log_) != 0 || failed;
  // Dropped before log_failed can throw, so that the destructor does not close the file a second
  // time.
  log_ = nullptr;
  if (!failed) return;
  if (flush_error) errno = flush_error;
  log_failed();
}

namespace {

// A program's account of a trial, as members of a JSON line.
class JsonFields : public svc::TrialFields {
 public:
  explicit JsonFields(JsonObject& object) : object_(object) {}
  void text(std::string_view name, std::string_view value) override { object_.text(name, value); }
  void whole(std::string_view name, long long value) override { object_.whole(name, value); }
  void real(std::string_view name, double value) override { object_.real(name, value); }
  void reals(std::string_view name, std::span<const double> values) override { object_.reals(name, values); }
  void singles(std::string_view name, std::span<const float> values) override { object_.singles(name, values); }

 private:
  JsonObject& object_;
};

}  // namespace

void GalleryRun::trial_ended(const svc::TrialSummary& trial) {
  // Tested here as well as in the overload, so that write_fields is not called for a trial that
  // will be dropped.
  if (stopped_) return;
  JsonObject fields;
  JsonFields out(fields);
  if (trial.write_fields) trial.write_fields(out);
  trial_ended(fields, trial.is_picture);
}

const std::string& GalleryRun::screen_crc_text() {
  // Both counts must match for the text to be reused. A picture trial of a logged seed run asks
  // for it twice and computes it at most once.
  if (!screen_digest_ || screen_digest_->pixel_writes != screen_.pixel_writes() ||
      screen_digest_->clears != screen_.clears())
    screen_digest_ = {screen_.pixel_writes(), screen_.clears(), svc::crc32_text(svc::screen_crc32(screen_))};
  return screen_digest_->text;
}

void GalleryRun::trial_ended(const JsonObject& fields, bool is_picture) {
  if (stopped_) return;
  ++trials_;
  JsonObject line = JsonObject().members(run_fields_).whole("trial", trials_).members(fields);
  if (is_picture) {
    ++pictures_;
    const std::string file = seed_run_ ? seed_picture_name(options_.program, options_.seed, pictures_)
                                       : clock_picture_name(options_.program, options_.clock, pictures_);
    if (!options_.out_dir.empty()) {
      const std::string path = (std::filesystem::path(options_.out_dir) / file).string();
      write_png(path, screen_, options_.scale);
      if (options_.name_pictures) std::cerr << "attractor-gallery: wrote " << path << "\n";
    }
    line.whole("picture", pictures_);
    if (seed_run_) {
      // If trial 7 is the second picture, this holds picture 2 and trial 7. The entry below reads
      // its texts, so the record is moved away only after that.
      SeedPicture record{pictures_, trials_, screen_crc_text(), palette_crc_text(screen_)};
      JsonObject entry = JsonObject()
                             .members(run_fields_)
                             .whole("picture", pictures_)
                             .text("file", file)
                             .whole("trial", trials_)
                             .members(fields)
                             .text("screen_crc32", record.screen_crc32)
                             .text("palette_crc32", record.palette_crc32);
      // The poster of the first picture, written as its trial ended.
      if (pictures_ == 1 && !seed_run_->poster_crc32.empty())
        entry.text("poster", poster_file_of(file)).text("poster_crc32", seed_run_->poster_crc32);
      seed_run_->catalogue += entry.line();
      seed_run_->pictures.push_back(std::move(record));
    }
  } else {
    line.null("picture");
  }
  if (log_) {
    line.text("screen_crc32", screen_crc_text()).text("palette_crc32", palette_crc_text(screen_));
    if (std::fputs(line.line().c_str(), log_) == EOF) log_failed();
  }
  // Whichever limit is reached first ends the run, and an unset one has no effect. With a limit of
  // 3 pictures, the third is fully recorded before the key is pushed.
  if ((options_.trials && trials_ >= *options_.trials) || (options_.pictures && pictures_ >= *options_.pictures)) {
    stopped_ = true;
    screen_.push_key(stop_key_);
  }
}

void GalleryRun::fault(const svc::Fault& fault) {
  faulted_ = true;
  // A fault after the last picture's trial loses no picture.
  if (seed_run_ && !stopped_) {
    // After 2 pictures in 7 trials the record names picture 3 and trial 8, the ones that were not
    // completed.
    SeedFault record{pictures_ + 1, trials_ + 1, std::string(fault.message()), fault.place()};
    seed_run_->catalogue += JsonObject()
                                .members(run_fields_)
                                .whole("picture", record.picture)
                                .null("file")
                                .whole("trial", record.trial)
                                .text("fault", record.message)
                                .text("place", record.place)
                                .line();
    seed_run_->fault = std::move(record);
  }
  if (!log_) return;
  // The result is not tested here: a failed write leaves the stream's error mark set, and finish
  // throws on it.
  std::fputs(JsonObject().members(run_fields_).whole("trial", trials_ + 1).text("fault", fault.message()).line().c_str(),
             log_);
}

}  // namespace gallery
