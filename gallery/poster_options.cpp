/*
 * Reads the command line of the poster command, and holds the size, byte and memory helpers that
 * the atlas's options use too. As in the main parser, CLI11 collects text in a Given and a check
 * passed to read_command_line turns it into PosterOptions, throwing UsageError on bad input. The
 * memory needed is weighed last, once the size is known.
 */
#include "gallery/poster_options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "frontend/command_line.h"
#include "frontend/echoed_text.h"
#include "frontend/number_text.h"
#include "frontend/poster_canvas.h"
#include "frontend/seeds.h"
#include "gallery/options.h"
#include "gallery/programs.h"
#include "gallery/seed_selection.h"

namespace gallery {
namespace {

using svc::echoed;
using svc::UsageError;

struct Given {
  std::string program, clock, seed, picture, size, density, jobs, depth, out;
};

// Both ends are allowed. Unlike count_of it takes a lower bound and names both bounds in its
// message.
long long number_of(const std::string& option, const std::string& text, long long least, long long most) {
  const auto value = svc::whole_number(text, least, most);
  if (!value)
    throw UsageError{option + " needs " +
                     svc::whole_number_wanted("from " + std::to_string(least) + " to " + std::to_string(most), text)};
  return *value;
}

void read_size(const std::string& text, PosterOptions& options) {
  const PosterSize size = poster_size_of("--size", text);
  options.width = size.width;
  options.height = size.height;
}

}  // namespace

// `option` is only for the message, so that --size here and --poster-size of an atlas follow one
// rule and each error names the option typed.
PosterSize poster_size_of(const std::string& option, const std::string& text) {
  const auto size = parse_poster_size(text);
  if (!size)
    throw UsageError{option + " needs WxH, two whole numbers from 1 to " + std::to_string(kLargestPosterSide) +
                     " such as 3840x2160, not " + echoed(text)};
  return *size;
}

// Steps are of 1000, not 1024: 33177600 is divided twice and prints as "33.2 MB", while 999 stays
// "999 bytes", without a decimal. Beyond EB the number just grows.
std::string bytes_text(long double bytes) {
  const char* units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
  int unit = 0;
  while (bytes >= 1000 && unit < 6) bytes /= 1000, ++unit;
  char text[32];
  std::snprintf(text, sizeof text, unit ? "%.1Lf %s" : "%.0Lf %s", bytes, units[unit]);
  return text;
}

unsigned long long machine_memory_bytes() {
  // Physical memory is the number of pages times the page size; both are widened first, so the
  // product is not formed in a signed long.
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && page > 0 ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page) : 0;
}

PosterOptions parse_poster_options(const std::vector<std::string>& args, const svc::Clock& now,
                                   unsigned long long memory_bytes) {
  CLI::App app("Draws a picture of vortell or miranth again at any size, as a PNG poster.",
               "attractor-gallery poster");
  Given given;
  app.add_option("PROGRAM", given.program, program_names())->required();
  app.add_option("--clock", given.clock, "the time of day that seeds the run")->type_name("HH:MM:SS.CC");
  app.add_option("--seed", given.seed, "the run of this seed (0-65535), from its earliest clock")->type_name("N");
  app.add_option("--picture", given.picture, "the run's K-th picture (default 1)")->type_name("K");
  app.add_option("--size", given.size, "the poster's pixels (default 3840x2160)")->type_name("WxH");
  // Joins each program's own default density into the help text, with a comma before all but the
  // first, so a new program in the list shows up without a change here.
  std::string densities;
  for (const GalleryProgram& program : gallery_programs())
    densities += (densities.empty() ? "" : ", ") + std::to_string(program.description->poster_density) + " for " +
                 std::string(program.description->name);
  app.add_option("--density", given.density, "points a pixel (default " + densities + ")")->type_name("D");
  app.add_option("--jobs", given.jobs, "draw on J threads (default: all cores); changes no byte")->type_name("J");
  app.add_option("--depth", given.depth, "8 or 16 bits a component (default 8)")->type_name("8|16");
  app.add_option("--out", given.out, "the PNG file to write")->type_name("FILE.png");
  PosterOptions options;
  const auto check = [&] {
    // Comes first because the default density below uses find_program's result without testing it.
    check_program(given.program);
    options.program = given.program;
    // There is no default of now, unlike a plain run: the poster's run has to be named.
    if (!app.count("--clock") && !app.count("--seed")) throw UsageError{"a poster needs --seed N or --clock C"};
    const svc::RunClock run = svc::choose_run_clock(app.count("--clock") ? &given.clock : nullptr,
                                                    app.count("--seed") ? &given.seed : nullptr, now);
    if (!run.clock) throw UsageError{run.error};
    options.clock = *run.clock;
    options.seed = svc::seed_of(options.clock);
    // Records how the run was chosen, as clock and seed are both filled in either way.
    options.by_seed = !app.count("--clock");
    if (!app.count("--out") || given.out.empty()) throw UsageError{"a poster needs --out FILE.png"};
    options.out = given.out;
    // When the option is absent, picture, width, height and depth keep the defaults of
    // PosterOptions.
    if (app.count("--picture")) options.picture = number_of("--picture", given.picture, 1, 1LL << 40);
    if (app.count("--size")) read_size(given.size, options);
    options.density = app.count("--density") ? number_of("--density", given.density, 1, 1000000)
                                             : find_program(given.program)->description->poster_density;
    // The bound kMostJobs is shared with the atlas and keeps the cast to unsigned exact.
    options.jobs = app.count("--jobs") ? static_cast<unsigned>(number_of("--jobs", given.jobs, 1, kMostJobs))
                                       : default_jobs();
    if (app.count("--depth")) {
      // Compared as text, so 08 is refused although it is the number 8.
      if (given.depth != "8" && given.depth != "16") throw UsageError{"--depth needs 8 or 16, not " + echoed(given.depth)};
      options.depth = given.depth == "8" ? 8 : 16;
    }
    // Uses the final width and height, so it has to follow read_size. A single poster is counted
    // here, whatever the number of jobs, since they are threads drawing the same one.
    const auto bytes = svc::poster_bytes(svc::PosterFrame::fitted(options.width, options.height, svc::kPosterSamples));
    if (bytes > static_cast<long double>(memory_bytes))
      throw UsageError{"a poster of " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                       " needs " + bytes_text(bytes) + " of memory for its buffers; this machine has " +
                       bytes_text(static_cast<long double>(memory_bytes))};
  };
  if (auto exit = svc::read_command_line(app, args, /*has_version=*/true, check)) {
    // The options may be only partly filled at this point, so a caller has to look at exit_now
    // before using the rest.
    options.exit_now = true;
    options.exit = std::move(*exit);
  }
  return options;
}

}  // namespace gallery
