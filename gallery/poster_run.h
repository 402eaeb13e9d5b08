#pragma once
// A poster: the program run exactly as a plain run goes, up to its K-th
// picture, the system of that trial taken as it began drawing, then drawn
// again at the poster's size by the program's own drawing (poster_system.h),
// on `jobs` threads, in chunks whose marks the canvas's order-free rule adds.
#include <cstdint>

#include "frontend/poster_canvas.h"
#include "frontend/poster_capture.h"
#include "frontend/poster_drawing.h"
#include "gallery/gallery_run.h"
#include "gallery/seed_runner.h"

namespace gallery {

using svc::capture_picture;
using svc::CapturedPicture;
using svc::PictureCapture;

// Draws `marks` marks of the system on the canvas, a chunk at a time, on `jobs` threads.
template <class System>
void draw_poster(const System& system, svc::PosterCanvas& canvas, std::uint64_t marks, unsigned jobs) {
  canvas.set_one_writer(jobs <= 1);
  run_in_parallel(static_cast<std::size_t>(svc::poster_chunks(marks)), jobs, [&](std::size_t chunk) {
    svc::draw_poster_part(system, canvas, marks, chunk);
    return 0LL;
  });
}

}  // namespace gallery
