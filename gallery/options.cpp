/*
 * Turns the attractor-gallery command line into an Options value. CLI11 stores the words as plain
 * text in a Given; read_common then checks what both kinds of command share, and the presence of
 * --seeds decides whether read_atlas or read_plain_run goes on from there. Bad input is thrown as
 * a UsageError, and parse_options hands back an early end as an Options whose command is exit. The
 * memory check of an atlas's posters comes last, since it needs the seed range and the number of
 * jobs settled. The poster command's parser shares check_program and default_jobs.
 */
#include "gallery/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>
#include <thread>

#include "frontend/command_line.h"
#include "frontend/echoed_text.h"
#include "frontend/number_text.h"
#include "frontend/seeds.h"
#include "gallery/poster_options.h"
#include "gallery/programs.h"

namespace gallery {
namespace {

using svc::echoed;
using svc::UsageError;

// Stands for no upper bound: count_of compares with it to word its message as "of at least 1"
// instead of printing a huge number.
constexpr long long kNoLimit = std::numeric_limits<long long>::max();

// The words of the command line as given, before they are checked.
struct Given {
  // All are text, numbers too, so that the range checks and the wording of errors stay with the
  // functions below. An empty string does not tell whether an option was given; app.count does.
  std::string program, clock, seed, trials, pictures, out, log, scale, seeds, jobs, shard, poster_size;
};

// CLI11 keeps references to the members of `given` and fills them when it parses, so `given` must
// live until the parse is over. PROGRAM is the one argument required here; what else a command
// needs depends on its kind and is checked later.
void describe_command_line(CLI::App& app, Given& given) {
  app.add_option("PROGRAM", given.program, program_names())->required();
  app.add_option("--clock", given.clock, "the time of day that seeds the run (default: now)")->type_name("HH:MM:SS.CC");
  app.add_option("--seed", given.seed, "the run of this seed (0-65535), as its earliest clock starts it")->type_name("N");
  app.add_option("--trials", given.trials, "stop after the N-th trial")->type_name("N");
  app.add_option("--pictures", given.pictures, "stop after the trial that ends the N-th picture (default 1)")
      ->type_name("N");
  app.add_option("--out", given.out,
                 "write the pictures as PNG files into DIR (with neither --out nor --log: the current directory)")
      ->type_name("DIR");
  app.add_option("--log", given.log, "write the trial log, one JSON line a trial, to FILE (-: standard output)")
      ->type_name("FILE");
  app.add_option("--scale", given.scale, "PNGs of S*320 x S*240 as on a 4:3 monitor (1-8; default 320 x 200)")
      ->type_name("S");
  app.add_option("--seeds", given.seeds, "an atlas: the first pictures of each run of the seeds all, A or A-B, into --out")
      ->type_name("RANGE");
  app.add_option("--jobs", given.jobs, "an atlas: render J seeds at once (default: all cores)")->type_name("J");
  app.add_option("--shard", given.shard, "an atlas: only the seeds s with s mod N = K")->type_name("K/N");
  app.add_option("--poster-size", given.poster_size,
                 "an atlas: a poster of W x H pixels of each seed's first picture too, in DIR/posters/")
      ->type_name("WxH");
  app.footer(
      "A plain run names its PNGs by clock and picture (vortell-12.34.56.78-picture-0003.png).\n"
      "An atlas writes DIR/<program>-seed-<seed>-picture-<picture>.png, DIR/catalogue.jsonl, DIR/atlas.json and\n"
      "the pages DIR/index.html... (with --poster-size, DIR/posters/ too); run again, it renders only what is\n"
      "missing.\n"
      "attractor-gallery index --out DIR SHARD_DIR... joins the directories of shards into one atlas.\n"
      "attractor-gallery --list-programs prints the programs' names, one a line.");
}

// What a plain run and an atlas share: the program, where the files go, when to stop, the PNGs' size.
void read_common(const CLI::App& app, const Given& given, Options& options) {
  options.program = given.program;
  // The program is checked before the counts, so an unknown name is reported ahead of a bad
  // number.
  check_program(given.program);
  options.out_dir = given.out;
  options.log_path = given.log;
  // trials, pictures and scale keep the defaults of Options when not given; read_atlas and
  // read_plain_run look at the empty optionals to choose a stopping point.
  if (app.count("--trials")) options.trials = count_of("--trials", given.trials, kNoLimit);
  if (app.count("--pictures")) options.pictures = count_of("--pictures", given.pictures, kNoLimit);
  if (app.count("--scale")) options.scale = static_cast<int>(count_of("--scale", given.scale, kLargestScale));
}

// Each job draws a poster at a time, on buffers of its own.
void read_poster_size(const Given& given, unsigned long long memory_bytes, Options& options) {
  const PosterSize size = poster_size_of("--poster-size", given.poster_size);
  options.poster_size = size;
  // Both ends belong to the range. Seeds 5-7 are 3 seeds, so with --jobs 8 no more than 3 posters
  // are counted at once.
  const long long seeds = options.last_seed - options.first_seed + 1;
  const long long at_once = std::min<long long>(options.jobs, seeds);
  const long double bytes =
      at_once * svc::poster_bytes(svc::PosterFrame::fitted(size.width, size.height, svc::kPosterSamples));
  // The comparison is made in long double, the type of the product. With parse_options' default
  // for memory_bytes, the largest unsigned long long, the limit is out of reach of ordinary sizes.
  if (bytes > static_cast<long double>(memory_bytes))
    throw UsageError{std::to_string(at_once) + (at_once == 1 ? " poster" : " posters") + " of " +
                     poster_size_text(size) + " at once (--jobs " + std::to_string(options.jobs) + ") need " +
                     bytes_text(bytes) + " of memory for their buffers; this machine has " +
                     bytes_text(static_cast<long double>(memory_bytes)) +
                     (at_once > 1 ? "; give fewer --jobs" : "")};
}

// Options that make no sense for an atlas are refused, not ignored, and before the range is
// parsed, so a wrong mixture is named first.
void read_atlas(const CLI::App& app, const Given& given, unsigned long long memory_bytes, Options& options) {
  options.command = Options::Command::atlas;
  if (app.count("--clock") || app.count("--seed"))
    throw UsageError{"--seeds renders the runs of many seeds; it takes neither --clock nor --seed"};
  if (app.count("--trials")) throw UsageError{"an atlas takes --pictures, not --trials"};
  if (app.count("--log")) throw UsageError{"an atlas writes its catalogue into --out, not a trial log (--log)"};
  if (!app.count("--out")) throw UsageError{"--seeds needs --out DIR, the atlas's directory"};
  const auto range = parse_seed_range(given.seeds);
  if (!range)
    throw UsageError{"--seeds needs all, a seed A or a range A-B of seeds 0-" + std::to_string(svc::kSeedCount - 1) +
                     " with A at most B, not " + echoed(given.seeds)};
  // last_seed is included in the range: a single seed A gives first_seed and last_seed both A.
  options.first_seed = range->first;
  options.last_seed = range->last;
  if (app.count("--shard")) {
    // The shard does not change the range; it picks seeds inside it. With 1/4 over the seeds 0-7,
    // the shard's seeds are 1 and 5.
    options.shard = parse_shard(given.shard);
    if (!options.shard)
      throw UsageError{"--shard needs K/N, the seeds s with s mod N = K, for 0 <= K < N <= " +
                       std::to_string(svc::kSeedCount) + ", not " + echoed(given.shard)};
  }
  // count_of keeps the value at kMostJobs or below, so the cast to unsigned loses nothing.
  options.jobs = app.count("--jobs") ? static_cast<unsigned>(count_of("--jobs", given.jobs, kMostJobs)) : default_jobs();
  // The default goes in before the limit is tested, as the test reads the optional's value.
  if (!options.pictures) options.pictures = 1;
  if (*options.pictures > kMostAtlasPictures)
    throw UsageError{"an atlas takes at most " + std::to_string(kMostAtlasPictures) + " --pictures a seed, not " +
                     std::to_string(*options.pictures)};
  // Has to follow the range and jobs assignments above, which read_poster_size uses to work out
  // how many posters are drawn at once.
  if (app.count("--poster-size")) read_poster_size(given, memory_bytes, options);
}

void read_plain_run(const CLI::App& app, const Given& given, const svc::Clock& now, Options& options) {
  for (const char* option : {"--jobs", "--shard", "--poster-size"})
    if (app.count(option)) throw UsageError{std::string(option) + " belongs to an atlas (--seeds)"};
  // A null pointer says that the option was not given; an option given as empty text is still
  // passed on and judged as text.
  const svc::RunClock run = svc::choose_run_clock(app.count("--clock") ? &given.clock : nullptr,
                                                  app.count("--seed") ? &given.seed : nullptr, now);
  if (!run.clock) throw UsageError{run.error};
  options.clock = *run.clock;
  // The seed is taken from the chosen clock also when --seed was given, so the clock and the seed
  // in Options agree.
  options.seed = svc::seed_of(options.clock);
  // With --trials alone, pictures stays empty, so the default of one picture does not cut a run of
  // many trials short.
  if (!options.trials && !options.pictures) options.pictures = 1;
  // Asked for neither file, a person still wants the picture: here, named.
  if (options.out_dir.empty() && options.log_path.empty()) {
    // Done only when both paths are empty: with --log alone the run writes its log and no PNGs. An
    // empty --out or --log counts as not given here.
    options.out_dir = ".";
    options.name_pictures = true;
  }
}

}  // namespace

// `most` is included. For --scale, whose limit is 8, the text 8 gives 8, while 0 and 9 throw with
// the range "from 1 to 8".
long long count_of(const std::string& option, const std::string& text, long long most) {
  const auto value = svc::whole_number(text, 1, most);
  if (!value) {
    const std::string range = most == kNoLimit ? "of at least 1" : "from 1 to " + std::to_string(most);
    throw UsageError{option + " needs " + svc::whole_number_wanted(range, text)};
  }
  return *value;
}

// Once this returns, find_program gives a non-null program for the name, which the poster command
// relies on when it uses the result directly.
void check_program(const std::string& name) {
  if (!find_program(name)) throw UsageError{"unknown program " + echoed(name) + " (" + program_names() + ")"};
}

// hardware_concurrency may return 0 when the number is not known; 1 is given then, so that jobs is
// never 0.
unsigned default_jobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores ? cores : 1;
}

Options parse_options(const std::vector<std::string>& args, const svc::Clock& now, unsigned long long memory_bytes) {
  CLI::App app("Renders the pictures of vortell or miranth headless: PNG files, a trial log, or an atlas of many runs.",
               "attractor-gallery");
  Given given;
  describe_command_line(app, given);
  Options options;
  // Holds the checks that CLI11 does not make. It is passed to read_command_line so that its
  // UsageErrors and CLI11's own errors end the command in the same way.
  const auto check = [&] {
    read_common(app, given, options);
    if (app.count("--seeds")) read_atlas(app, given, memory_bytes, options);
    else read_plain_run(app, given, now, options);
  };
  if (auto exit = svc::read_command_line(app, args, /*has_version=*/true, check)) {
    // An exit starts from a fresh Options, so values that the checks had filled in before one of
    // them failed do not go with it.
    Options ended;
    ended.command = Options::Command::exit;
    ended.exit = std::move(*exit);
    return ended;
  }
  return options;
}

}  // namespace gallery
