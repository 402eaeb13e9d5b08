#pragma once
// A poster of either program being drawn, chunk by chunk, on a canvas of its
// own: the system of the run's picture captured as the poster command
// captures it, then whatever chunks its owner asks for, in any order (a Web
// Worker of the explorer's posters, poster_main.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/poster_canvas.h"
#include "frontend/poster_drawing.h"

namespace web {

class PosterJob {
 public:
  PosterJob(int width, int height, long long density)
      : canvas_(svc::PosterFrame::fitted(width, height, svc::kPosterSamples)),
        marks_(svc::poster_marks(width, height, density)) {}
  virtual ~PosterJob() = default;

  svc::PosterCanvas& canvas() { return canvas_; }
  std::uint64_t chunks() const { return svc::poster_chunks(marks_); }
  virtual void draw(std::uint64_t chunk) = 0;
  // The finished picture's components (the pen spread first: no chunk may follow).
  virtual std::vector<std::uint16_t> rgb(int depth) = 0;

 protected:
  svc::PosterCanvas canvas_;
  std::uint64_t marks_;
};

template <class System>
class SystemPoster : public PosterJob {
 public:
  SystemPoster(System system, int width, int height, long long density)
      : PosterJob(width, height, density), system_(std::move(system)) {}
  void draw(std::uint64_t chunk) override { svc::draw_poster_part(system_, canvas_, marks_, chunk); }
  std::vector<std::uint16_t> rgb(int depth) override { return svc::poster_rgb(system_, canvas_, depth); }

 private:
  System system_;
};

}  // namespace web
