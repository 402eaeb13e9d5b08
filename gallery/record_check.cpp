/*
 * Reads and writes the text lines that record each seed's first picture or fault, and runs the
 * command that renders chosen seeds again to compare them. The command parses its arguments, loads
 * the whole record into a map by seed, settles the list of seeds and only then renders them in
 * parallel. Each result is reduced to the same RecordedRun form as a record line, so a check is a
 * plain equality test. Problems with the record or the seed list travel as exceptions to the
 * command's one handler, which prints them and returns 1.
 */
#include "gallery/record_check.h"

#include <zlib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "frontend/command_line.h"
#include "frontend/echoed_text.h"
#include "frontend/number_text.h"
#include "frontend/seeds.h"
#include "gallery/options.h"
#include "gallery/programs.h"
#include "gallery/seed_runner.h"

namespace gallery {
namespace {

using svc::whole_number;

// Lower case only, because CRCs are compared as text and the same value in capitals would count as
// different.
bool is_crc(const std::string& text) {
  return text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Seeds may stand several to a line, and # starts a comment that runs to the line's end. The
// result is sorted without duplicates, so "7 3 7" gives 3 and 7. A file with no seeds gives an
// empty list, which the command refuses.
std::vector<long long> read_seed_list(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<long long> seeds;
  long long number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string word; words >> word;) {
      const auto seed = whole_number(word, 0, svc::kSeedCount - 1);
      if (!seed) throw std::runtime_error(path + " line " + std::to_string(number) + ": " + svc::echoed(word) + " is no seed");
      seeds.push_back(*seed);
    }
  }
  std::sort(seeds.begin(), seeds.end());
  seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
  return seeds;
}

std::string describe(const RecordedRun& run) {
  if (!run.fault.empty()) return "trial " + std::to_string(run.trial) + " fault " + run.fault + " at " + run.place;
  return "trial " + std::to_string(run.trial) + ", screen " + run.screen_crc32 + ", palette " + run.palette_crc32;
}

using GzipFile = std::unique_ptr<gzFile_s, int (*)(gzFile)>;

// errno is cleared first because gzopen can fail without setting it; the message then carries no
// reason rather than a stale one. The returned pointer closes the file on every path, exceptions
// included.
GzipFile open_record(const std::string& path) {
  errno = 0;
  GzipFile file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file)
    throw std::runtime_error("cannot read the record " + svc::echoed(path) +
                             (errno ? std::string(": ") + std::strerror(errno) : std::string()));
  return file;
}

}  // namespace

// Only a name that find_program knows counts, so a first line that is an ordinary comment gives an
// empty string and the command skips its comparison of programs.
std::string recorded_program(const std::string& path) {
  const GzipFile file = open_record(path);
  char buffer[512];
  if (!gzgets(file.get(), buffer, sizeof buffer)) return {};
  std::istringstream words(buffer);
  std::string hash, name;
  words >> hash >> name;
  if (hash != "#") return {};
  if (!name.empty() && name.back() == ':') name.pop_back();
  return find_program(name) ? name : std::string();
}

std::map<long long, RecordedRun> read_record(const std::string& path) {
  const GzipFile file = open_record(path);
  std::map<long long, RecordedRun> record;
  char buffer[512];
  long long number = 0;
  while (gzgets(file.get(), buffer, sizeof buffer)) {
    ++number;
    std::string line(buffer);
    const std::string where = path + " line " + std::to_string(number);
    // gzgets stops at a newline or after 511 characters, so a line without its newline was either
    // longer than that or the file's last and unfinished. The final line therefore needs a newline
    // too.
    if (line.empty() || line.back() != '\n') throw std::runtime_error(where + " is cut short or too long");
    line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string seed_text, trial_text, third, fourth;
    words >> seed_text >> trial_text >> third >> fourth;
    RecordedRun run;
    const auto seed = whole_number(seed_text, 0, svc::kSeedCount - 1);
    const auto trial = whole_number(trial_text, 1, 1LL << 40);
    if (!seed || !trial) throw std::runtime_error(where + ": no seed and trial: " + svc::echoed(line));
    run.trial = *trial;
    if (third == "fault") {
      run.place = fourth;
      // The message is the rest of the line, spaces included, while the place is a single word: "7
      // 12 fault draw division by zero" gives the place "draw" and the message "division by zero".
      std::getline(words >> std::ws, run.fault);
      if (run.place.empty() || run.fault.empty()) throw std::runtime_error(where + ": a fault needs a place and a message");
    } else {
      // A fifth word is refused, so trailing text cannot pass unnoticed.
      std::string rest;
      if (!is_crc(third) || !is_crc(fourth) || (words >> rest))
        throw std::runtime_error(where + ": expected SEED TRIAL SCREEN_CRC32 PALETTE_CRC32, not " + svc::echoed(line));
      run.screen_crc32 = third;
      run.palette_crc32 = fourth;
    }
    if (!record.emplace(*seed, std::move(run)).second)
      throw std::runtime_error(where + ": seed " + std::to_string(*seed) + " is recorded twice");
  }
  // gzgets returns null both at the end and on an error; without this test a damaged file would
  // pass for a shorter record.
  int error = Z_OK;
  gzerror(file.get(), &error);
  if (error != Z_OK && error != Z_STREAM_END) throw std::runtime_error("cannot read the record " + path);
  return record;
}

// A picture takes precedence: a run that drew one and faulted later is recorded by its picture.
// With neither, the trial stays 0, which read_record never accepts, so such a run equals no
// recorded one.
RecordedRun recorded_run_of(const SeedRun& run) {
  RecordedRun recorded;
  if (!run.pictures.empty()) {
    recorded.trial = run.pictures.front().trial;
    recorded.screen_crc32 = run.pictures.front().screen_crc32;
    recorded.palette_crc32 = run.pictures.front().palette_crc32;
  } else if (run.fault) {
    recorded.trial = run.fault->trial;
    recorded.fault = run.fault->message;
    recorded.place = run.fault->place;
  }
  return recorded;
}

// Writes what read_record parses. The place goes before the message and must be one word, or its
// remainder would be read back as part of the message.
std::string record_line(long long seed, const RecordedRun& run) {
  if (!run.fault.empty()) return std::to_string(seed) + " " + std::to_string(run.trial) + " fault " + run.place + " " + run.fault;
  return std::to_string(seed) + " " + std::to_string(run.trial) + " " + run.screen_crc32 + " " + run.palette_crc32;
}

int run_check_record_command(const std::vector<std::string>& args) {
  CLI::App app("Renders the first picture of chosen seeds again and compares each with the recorded runs.",
               "attractor-gallery check-record");
  std::string program, record_path, seeds_text, list_path, jobs_text;
  std::optional<SeedRange> range = SeedRange{0, svc::kSeedCount - 1};
  unsigned jobs = default_jobs();
  app.add_option("PROGRAM", program, program_names())->required();
  app.add_option("RECORD", record_path, "the record file (gzip text)")->required();
  auto* seeds_option = app.add_option("--seeds", seeds_text, "check the seeds A or A-B (default: all, 0-65535)")
                           ->type_name("A-B");
  auto* list_option = app.add_option("--seed-list", list_path, "check the seeds listed in FILE")->type_name("FILE");
  auto* jobs_option = app.add_option("--jobs", jobs_text, "check J seeds at once (default: all cores)")->type_name("J");
  // Option values arrive as text and are converted here, so a bad one is reported as a usage
  // error; an option that was not given keeps its default.
  const auto check = [&] {
    check_program(program);
    if (jobs_option->count()) jobs = static_cast<unsigned>(count_of("--jobs", jobs_text, kMostJobs));
    if (seeds_option->count() && list_option->count())
      throw svc::UsageError{"--seeds and --seed-list exclude each other"};
    if (seeds_option->count()) {
      range = parse_seed_range(seeds_text);
      if (!range) throw svc::UsageError{"--seeds needs all, A or A-B of seeds 0-65535, not " + svc::echoed(seeds_text)};
    }
  };
  if (const auto exit = svc::read_command_line(app, args, /*has_version=*/false, check)) return exit->exit_now();

  try {
    // Another program's record would differ at every seed: refuse it before rendering any.
    if (const std::string recorded = recorded_program(record_path); !recorded.empty() && recorded != program)
      throw std::runtime_error(svc::echoed(record_path) + " records the runs of " + recorded + ", not of " + program);
    // The whole record is read and validated even when one seed is asked for, so a malformed line
    // anywhere fails the check.
    const auto record = read_record(record_path);
    std::vector<long long> seeds;
    if (list_option->count()) {
      seeds = read_seed_list(list_path);
    } else {
      for (long long seed = range->first; seed <= range->last; ++seed) seeds.push_back(seed);
    }
    // Looking up every seed before rendering makes a gap in the record fail at once, not after a
    // long run, and guarantees that record.at below finds its entry.
    for (long long seed : seeds)
      if (!record.count(seed)) throw std::runtime_error(record_path + " has no seed " + std::to_string(seed));
    if (seeds.empty()) throw std::runtime_error("no seeds to check");

    // Sized in advance so that each job writes only its own element: no lock is needed, and
    // results keep the order of seeds whichever job ends first.
    std::vector<RecordedRun> found(seeds.size());
    ProgressBar progress(program + " check", static_cast<long long>(seeds.size()), 0);
    run_in_parallel(
        seeds.size(), jobs,
        [&](std::size_t k) {
          found[k] = recorded_run_of(run_seed(program, static_cast<std::uint16_t>(seeds[k]), 1));
          return found[k].fault.empty() ? 1LL : 0LL;
        },
        &progress);

    long long differ = 0;
    // Comparing after all jobs are done reports differences in seed order, whatever the number of
    // jobs.
    for (std::size_t k = 0; k < seeds.size(); ++k) {
      const RecordedRun& recorded = record.at(seeds[k]);
      if (found[k] == recorded) continue;
      // The count goes on past 20 although the lines stop, so the summary gives the full number.
      if (++differ <= 20)
        std::cerr << program << " seed " << seeds[k] << ": " << describe(found[k]) << "; recorded: " << describe(recorded)
                  << "\n";
    }
    if (differ) {
      std::cerr << program << ": " << differ << " of " << seeds.size() << " seeds differ from " << record_path << "\n";
      return 1;
    }
    std::cout << program << ": all " << seeds.size() << " seeds checked render as " << record_path << " records\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "attractor-gallery check-record: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace gallery
