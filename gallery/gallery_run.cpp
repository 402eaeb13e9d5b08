#include "gallery/gallery_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "frontend/screen_digest.h"
#include "gallery/png_writer.h"

namespace gallery {
namespace {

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
  std::snprintf(numbers, sizeof numbers, "-seed-%05lld-picture-%04lld.png", seed, picture);
  return std::string(program) + numbers;
}

GalleryRun::GalleryRun(const Options& options, svc::MemoryScreen& screen, std::string stop_key, SeedRun* seed_run)
    : options_(options),
      screen_(screen),
      stop_key_(std::move(stop_key)),
      seed_run_(seed_run),
      run_fields_(JsonObject().whole("seed", options.seed).text("clock", svc::format_time_of_day(options.clock))) {
  // The picture directory first, so that the log may go in it.
  if (!options_.out_dir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options_.out_dir, error);
    if (error) throw std::runtime_error("cannot make the directory " + options_.out_dir + ": " + error.message());
  }
  if (options_.log_path == "-") {
    log_ = stdout;
  } else if (!options_.log_path.empty()) {
    log_ = std::fopen(options_.log_path.c_str(), "w");
    if (!log_) throw std::runtime_error("cannot write the log " + options_.log_path + ": " + std::strerror(errno));
    own_log_ = true;
  }
}

GalleryRun::~GalleryRun() {
  if (!log_) return;
  if (own_log_) std::fclose(log_);
  else std::fflush(log_);
}

void GalleryRun::finish() {
  if (!log_) return;
  const bool failed = std::fflush(log_) != 0 || std::ferror(log_);
  if (own_log_) std::fclose(log_);
  log_ = nullptr;
  if (failed) throw std::runtime_error("cannot write the log " + options_.log_path);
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
  if (stopped_) return;
  JsonObject fields;
  JsonFields out(fields);
  if (trial.write_fields) trial.write_fields(out);
  trial_ended(fields, trial.is_picture);
}

const std::string& GalleryRun::screen_crc_text() {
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
    if (!options_.out_dir.empty())
      write_png((std::filesystem::path(options_.out_dir) / file).string(), screen_, options_.scale);
    line.whole("picture", pictures_);
    if (seed_run_) {
      SeedPicture record{pictures_, trials_, screen_crc_text(), palette_crc_text(screen_)};
      seed_run_->catalogue += JsonObject()
                                  .members(run_fields_)
                                  .whole("picture", pictures_)
                                  .text("file", file)
                                  .whole("trial", trials_)
                                  .members(fields)
                                  .text("screen_crc32", record.screen_crc32)
                                  .text("palette_crc32", record.palette_crc32)
                                  .line();
      seed_run_->pictures.push_back(std::move(record));
    }
  } else {
    line.null("picture");
  }
  if (log_) {
    line.text("screen_crc32", screen_crc_text()).text("palette_crc32", palette_crc_text(screen_));
    if (std::fputs(line.line().c_str(), log_) == EOF) throw std::runtime_error("cannot write the log");
  }
  if ((options_.trials && trials_ >= *options_.trials) || (options_.pictures && pictures_ >= *options_.pictures)) {
    stopped_ = true;
    screen_.push_key(stop_key_);
  }
}

void GalleryRun::fault(const svc::Fault& fault) {
  // A fault after the last picture's trial loses no picture.
  if (seed_run_ && !stopped_) {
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
  std::fputs(JsonObject().members(run_fields_).whole("trial", trials_ + 1).text("fault", fault.message()).line().c_str(),
             log_);
}

}  // namespace gallery
