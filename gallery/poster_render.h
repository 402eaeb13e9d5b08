#pragma once
// The poster of one program: its picture's system captured from the exact
// run, drawn at the poster's size, tone-mapped and written with the text that
// names it. Exit status 0; 2 when the run faults before the picture.
#include <iostream>
#include <string>

#include "frontend/command_exit.h"
#include "frontend/poster_canvas.h"
#include "gallery/poster_options.h"
#include "gallery/poster_run.h"
#include "gallery/rgb_png_writer.h"

namespace gallery {

// Draws the poster `options` ask for of `system`, the system of trial `trial`,
// and writes it to `path` (options.out, unless the command names a path
// relative to another directory); returns what it wrote.
template <class System>
RgbPicture write_poster(const System& system, const PosterOptions& options, long long trial, const std::string& path) {
  svc::PosterCanvas canvas(svc::PosterFrame::fitted(options.width, options.height, svc::kPosterSamples));
  draw_poster(system, canvas, svc::poster_marks(options.width, options.height, options.density), options.jobs);
  RgbPicture picture{options.width, options.height, options.depth, svc::poster_rgb(system, canvas, options.depth)};
  write_rgb_png(path, picture, options.text_chunks(trial));
  return picture;
}

template <class Program, class System>
int render_poster(const PosterOptions& options, std::string stop_key) {
  const CapturedPicture<System> captured = capture_picture<Program, System>(options.clock, options.picture, stop_key);
  if (!captured.system)
    return svc::usage_exit("attractor-gallery poster",
                           options.program + " " + svc::format_time_of_day(options.clock) + " faults in trial " +
                               std::to_string(captured.trial) + " (" + captured.fault + " at " + captured.place +
                               ") before its picture " + std::to_string(options.picture))
        .exit_now();
  write_poster(*captured.system, options, captured.trial, options.out);
  return 0;
}

}  // namespace gallery
