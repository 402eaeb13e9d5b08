#pragma once
// miranth as the window, the web page and the headless tool run it.
#include "frontend/program_description.h"
#include "miranth/miranth.h"

namespace miranth {

inline constexpr std::string_view kAtlasColumns[] = {"new_pixel_count"};

inline constexpr svc::ProgramDescription kDescription{
    .name = "miranth",
    .about = "random strange attractors of small neural networks",
    .ends_by = "Escape ends it after the trial on view.",
    .end_key = kEscape,
    // 78400 plotted points of 2 reads: about 7 s a complete picture. The one
    // poll per trial marks a trial's end, where a finished picture is held.
    .pacing = {.seconds_per_read = 45e-6, .seconds_per_poll = 0, .hold_after_reads = 140000, .hold_at_poll = true},
    // A trial that has run all its iterations is a picture (`--trials N` of
    // the headless tool stops after trial N, `--pictures N` after picture N).
    .title = svc::TitleRule::trial_then_picture,
    .atlas_columns = kAtlasColumns,
    .finished_end = "complete",
    .iterations = 80000,
    // The cycle's isolated points, each drawn a screen pixel wide, are all there and
    // whole at 12 (twice as many change only which of two overlapping boxes is on top).
    .poster_density = 12,
};

}  // namespace miranth
