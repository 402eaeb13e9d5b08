#pragma once
// Runs the seeds of an atlas: each seed's run from its earliest clock, and
// many seeds at once on worker threads, each with its own memory screen.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gallery/gallery_run.h"
#include "gallery/poster_size.h"
#include "gallery/progress_bar.h"

namespace gallery {

// The run of `seed` from its earliest clock up to its `pictures`-th picture
// (or a fault). With `out_dir` non-empty, each picture's PNG goes there,
// named by seed (`scale` as in write_png), and with `poster_size` the poster
// of the first picture into its posters/ (atlas_posters.h), which must exist.
SeedRun run_seed(const std::string& program, std::uint16_t seed, long long pictures, const std::string& out_dir = {},
                 int scale = 0, std::optional<PosterSize> poster_size = std::nullopt);

// Calls work(k) for every k in [0, count), each once, on `jobs` threads; work
// returns the number of pictures it rendered, for the progress bar (if any,
// redrawn by the calling thread). The first exception a work throws stops the
// others taking more and is rethrown here once they have all stopped.
void run_in_parallel(std::size_t count, unsigned jobs, const std::function<long long(std::size_t)>& work,
                     ProgressBar* progress = nullptr);

}  // namespace gallery
