#pragma once
// A program as the layers that run it know it: the window, the web page and
// the headless tool read its name, what it draws, what ends it, the pace of its
// drawing, what its title names and what its atlas sorts by from here, so
// none of them tells the programs apart by name. Each program keeps its own
// beside its code.
#include <cstdint>
#include <span>
#include <string_view>

namespace svc {

// Virtual time charged per operation, chosen per program so that a complete
// picture draws in about 7 s; the hold keeps a finished picture on view.
struct PacingProfile {
  double seconds_per_read = 0;  // each read_pixel
  double seconds_per_poll = 0;  // each poll_key
  double hold_seconds = 2.0;    // a finished picture's least time on view
  // A picture counts as finished once this many pixels were read since the
  // clear; one with fewer was abandoned early and is not held.
  std::uint64_t hold_after_reads = 100000;
  // Also hold at a key poll (for a program that polls only between pictures,
  // so that a key pressed during the hold is answered at once).
  bool hold_at_poll = false;
};

// What the title names after the run while the program draws.
enum class TitleRule {
  // Each prepared display is the next picture: "picture N" until the next one.
  picture_at_display,
  // Each prepared display is the next trial, "trial N"; a trial that ends as
  // a picture is then named "picture M".
  trial_then_picture,
};

struct ProgramDescription {
  std::string_view name;     // "vortell"
  std::string_view about;    // what it draws: "random symmetric strange attractors of quadratic maps"
  std::string_view ends_by;  // what ends it, a sentence for --help and the web page
  std::string_view end_key;  // a key that ends it, which the headless tool presses
  PacingProfile pacing;
  TitleRule title = TitleRule::picture_at_display;
  // The members of its trials' log lines that an atlas's explorer sorts and
  // filters by, beyond seed, picture, trial, end and iteration.
  std::span<const std::string_view> atlas_columns = {};
  // The end of a trial that ran all its iterations (its log's "end"), and how
  // many iterations that is: what the atlas's pages count as finished.
  std::string_view finished_end;
  long long iterations = 0;
  // A poster's points a pixel unless it is asked for another density.
  long long poster_density = 0;
};

}  // namespace svc
