/*
 * Fills in the options of a one-seed atlas run and collects its result, and spreads numbered
 * pieces of work over threads. The threads share an index counter, progress totals, a failure flag
 * and the first exception. The calling thread starts them, waits while redrawing the bar, joins
 * them and only then returns or rethrows.
 */
#include "gallery/seed_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "frontend/seeds.h"
#include "gallery/programs.h"

namespace gallery {

SeedRun run_seed(const std::string& program, std::uint16_t seed, long long pictures, const std::string& out_dir,
                 int scale, std::optional<PosterSize> poster_size) {
  Options options;
  options.command = Options::Command::atlas;
  options.program = program;
  options.seed = seed;
  options.clock = svc::earliest_clock_for_seed(seed);
  options.pictures = pictures;
  options.out_dir = out_dir;
  options.scale = scale;
  options.poster_size = poster_size;
  SeedRun run;
  run_program(options, &run);
  return run;
}

void run_in_parallel(std::size_t count, unsigned jobs, const std::function<long long(std::size_t)>& work,
                     ProgressBar* progress) {
  std::atomic<std::size_t> next{0};
  std::atomic<long long> done{0}, pictures{0};
  std::atomic<bool> failed{false};
  std::exception_ptr first_error;
  std::mutex mutex;
  std::condition_variable finished;
  // At least one thread and no more than there are items: 3 items with 8 jobs start 3, and 0 items
  // start one that finds nothing to do.
  unsigned running = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(std::max<std::size_t>(count, 1))));

  const auto worker = [&] {
    for (std::size_t k; !failed.load() && (k = next.fetch_add(1)) < count;) {
      try {
        pictures += work(k);
        ++done;
      } catch (...) {
        const std::lock_guard lock(mutex);
        if (!first_error) first_error = std::current_exception();
        failed = true;
      }
    }
    const std::lock_guard lock(mutex);
    --running;
    finished.notify_all();
  };
  std::vector<std::thread> threads;
  // A copy, since early workers may lower `running` while later ones are still being started.
  const unsigned started = running;
  for (unsigned t = 0; t < started; ++t) threads.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    while (running > 0) {
      finished.wait_for(lock, std::chrono::milliseconds(200));
      if (progress) progress->show(done, pictures);
    }
  }
  // After the joins no thread can touch these locals, so first_error is read without the lock.
  for (auto& thread : threads) thread.join();
  if (progress) progress->finish(done, pictures);
  if (first_error) std::rethrow_exception(first_error);
}

}  // namespace gallery
