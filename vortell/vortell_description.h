#pragma once
// vortell as the window, the web page and the headless tool run it.
#include "frontend/program_description.h"

namespace vortell {

inline constexpr std::string_view kAtlasColumns[] = {"lyapunov", "symmetry_order"};

inline constexpr svc::ProgramDescription kDescription{
    .name = "vortell",
    .about = "random symmetric strange attractors of quadratic maps",
    .ends_by = "Any key ends it.",
    .end_key = "x",
    // vortell: 61001 iterations of a complete picture, 60001 of them with 2
    // reads: 61001 · 80 µs + 120002 · 20 µs, about 7.3 s; a search goes at
    // the same 80 µs an iteration.
    .pacing = {.seconds_per_read = 20e-6, .seconds_per_poll = 80e-6, .hold_after_reads = 100000},
    // A picture is a trial that prepared the display (reached iteration
    // 1000); it stays on view until the next one.
    .title = svc::TitleRule::picture_at_display,
    .atlas_columns = kAtlasColumns,
    // Iterations 0 to 61000 (the limit), and the trial ends past it.
    .finished_end = "limit",
    .iterations = 61001,
    // The fractal set's sparse threads show without gaps at 3840 × 2160 only so densely.
    .poster_density = 24,
};

}  // namespace vortell
