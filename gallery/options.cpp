#include "options.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <thread>

#include "seeds.h"
#include "version.h"

namespace gallery {
namespace {

long long count_of(const std::string& option, const std::string& text, long long most) {
  const auto value = whole_number(text, 1, most);
  if (!value) {
    const std::string range = most == std::numeric_limits<long long>::max() ? "of at least 1" : "from 1 to " + std::to_string(most);
    throw UsageError{option + " needs a whole number " + range + ", not '" + text + "'"};
  }
  return *value;
}

// all, A or A-B.
void read_seed_range(const std::string& text, Options& options) {
  const auto range = parse_seed_range(text);
  if (!range)
    throw UsageError{"--seeds needs all, a seed A or a range A-B of seeds 0-" + std::to_string(svc::kSeedCount - 1) +
                     " with A at most B, not '" + text + "'"};
  options.first_seed = range->first;
  options.last_seed = range->last;
}

SeedShard read_shard(const std::string& text) {
  const auto shard = parse_shard(text);
  if (!shard)
    throw UsageError{"--shard needs K/N, the seeds s with s mod N = K, for 0 <= K < N <= " +
                     std::to_string(svc::kSeedCount) + ", not '" + text + "'"};
  return *shard;
}

}  // namespace

unsigned default_jobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores ? cores : 1;
}

Options parse_options(const std::vector<std::string>& args, const svc::Clock& now) {
  CLI::App app("Renders the pictures of vortell or miranth headless: PNG files, a trial log, or an atlas of many runs.",
               "attractor-gallery");
  app.set_help_flag("-h,--help", "print this help and exit");
  app.allow_extras();  // named in one line below
  bool version = false;
  std::string program, clock, seed, trials, pictures, out, log, scale, seeds, jobs, shard;
  app.add_flag("--version", version, "print the version and exit");
  app.add_option("PROGRAM", program, "vortell or miranth")->required();
  auto* clock_option = app.add_option("--clock", clock, "the time of day that seeds the run (default: now)")
                           ->type_name("HH:MM:SS.CC");
  auto* seed_option =
      app.add_option("--seed", seed, "the run of this seed (0-65535), as its earliest clock starts it")->type_name("N");
  auto* trials_option = app.add_option("--trials", trials, "stop after the N-th trial")->type_name("N");
  auto* pictures_option =
      app.add_option("--pictures", pictures, "stop after the trial that ends the N-th picture (default 1)")
          ->type_name("N");
  auto* out_option = app.add_option("--out", out, "write the pictures as PNG files into DIR")->type_name("DIR");
  auto* log_option =
      app.add_option("--log", log, "write the trial log, one JSON line a trial, to FILE (-: standard output)")
          ->type_name("FILE");
  auto* scale_option =
      app.add_option("--scale", scale, "PNGs of S*320 x S*240 as on a 4:3 monitor (1-8; default 320 x 200)")
          ->type_name("S");
  auto* seeds_option =
      app.add_option("--seeds", seeds, "an atlas: the first pictures of each run of the seeds all, A or A-B, into --out")
          ->type_name("RANGE");
  auto* jobs_option =
      app.add_option("--jobs", jobs, "an atlas: render J seeds at once (default: all cores)")->type_name("J");
  auto* shard_option =
      app.add_option("--shard", shard, "an atlas: only the seeds s with s mod N = K")->type_name("K/N");
  app.footer(
      "A plain run names its PNGs by clock and picture (vortell-12.34.56.78-picture-0003.png).\n"
      "An atlas writes DIR/<program>-seed-<seed>-picture-<picture>.png, DIR/catalogue.jsonl, DIR/atlas.json and\n"
      "the pages DIR/index.html...; run again, it renders only what is missing.\n"
      "attractor-gallery index --out DIR SHARD_DIR... joins the directories of shards into one atlas.");

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  Options options;
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    options.command = Options::Command::print;
    options.text = app.help();
    return options;
  } catch (const CLI::ParseError& error) {
    // --version needs no program.
    if (version) {
      options.command = Options::Command::print;
      options.text = std::string("attractor-gallery ") + svc::kVersion + "\n";
      return options;
    }
    throw UsageError{error.what()};
  }
  if (version) {
    options.command = Options::Command::print;
    options.text = std::string("attractor-gallery ") + svc::kVersion + "\n";
    return options;
  }

  if (const auto extras = app.remaining(); !extras.empty())
    throw UsageError{(extras.front().rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") +
                     extras.front() + "'"};
  options.program = program;
  if (program != "vortell" && program != "miranth")
    throw UsageError{"unknown program '" + program + "' (vortell or miranth)"};
  if (out_option->count() && out.empty()) throw UsageError{"--out needs a non-empty value"};
  if (log_option->count() && log.empty()) throw UsageError{"--log needs a non-empty value"};
  options.out_dir = out;
  options.log_path = log;
  if (trials_option->count()) options.trials = count_of("--trials", trials, std::numeric_limits<long long>::max());
  if (pictures_option->count())
    options.pictures = count_of("--pictures", pictures, std::numeric_limits<long long>::max());
  if (scale_option->count()) options.scale = static_cast<int>(count_of("--scale", scale, kLargestScale));

  if (seeds_option->count()) {
    options.command = Options::Command::atlas;
    if (clock_option->count() || seed_option->count())
      throw UsageError{"--seeds renders the runs of many seeds; it takes neither --clock nor --seed"};
    if (trials_option->count()) throw UsageError{"an atlas takes --pictures, not --trials"};
    if (log_option->count()) throw UsageError{"an atlas writes its catalogue into --out, not a trial log (--log)"};
    if (!out_option->count()) throw UsageError{"--seeds needs --out DIR, the atlas's directory"};
    read_seed_range(seeds, options);
    if (shard_option->count()) options.shard = read_shard(shard);
    options.jobs = jobs_option->count() ? static_cast<unsigned>(count_of("--jobs", jobs, kMostJobs)) : default_jobs();
    if (!options.pictures) options.pictures = 1;
    if (*options.pictures > kMostAtlasPictures)
      throw UsageError{"an atlas takes at most " + std::to_string(kMostAtlasPictures) + " --pictures a seed, not " +
                       std::to_string(*options.pictures)};
    return options;
  }
  if (jobs_option->count() || shard_option->count())
    throw UsageError{std::string(jobs_option->count() ? "--jobs" : "--shard") + " belongs to an atlas (--seeds)"};

  const svc::RunClock run = svc::choose_run_clock(clock_option->count() ? &clock : nullptr,
                                                  seed_option->count() ? &seed : nullptr, now);
  if (!run.clock) throw UsageError{run.error};
  options.clock = *run.clock;
  options.seed = svc::seed_of(options.clock);
  if (!options.trials && !options.pictures) options.pictures = 1;
  return options;
}

}  // namespace gallery
