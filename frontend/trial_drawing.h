#pragma once
// A trial drawn again at the size of a window, following the exact run as it
// goes: the trial's system taken from the program when its display is
// prepared, then the poster's chunks drawn in proportion to how far the
// exact picture has grown (drawing_schedule.h), so that when the trial ends as
// a picture the canvas holds exactly the default poster of that size.
// Meanwhile the partial drawing is turned into colours as often as their
// cost allows. The program is told nothing back and asked nothing: its
// state is read, as the poster's capture reads it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/drawing_schedule.h"
#include "frontend/poster_canvas.h"
#include "frontend/poster_drawing.h"
#include "services/observer.h"

namespace svc {

// What a screen asks of a drawing at its frames (the screen does not know the program).
class FullDrawing {
 public:
  virtual ~FullDrawing() = default;
  // A trial's drawing is on view: from its display until the screen is next cleared.
  virtual bool on_view() const = 0;
  // The screen was cleared: the drawing leaves the view.
  virtual void cleared() = 0;
  // Draws what is due at a W × H size (anew at another size than the last);
  // true when colours() changed.
  virtual bool frame(int width, int height) = 0;
  // The drawing as W·H·3 components of 8 bits, rows from the top.
  virtual const std::vector<std::uint16_t>& colours() const = 0;
  // A trial on view ended as a picture whose drawing is not yet whole.
  virtual bool finishing() const = 0;
};

// No more than this share of the time goes into showing a partial drawing,
// and a new one waits at least this long: a trial given up at once costs no view.
inline constexpr double kPartialViewShare = 0.07;
inline constexpr double kPartialViewLeast = 0.5;
// A frame draws chunks for no longer than this (but at least one): what falls
// due at once (a resized window, a trial that ends early as a picture) is
// drawn over the next frames, so the window still answers keys, closes and
// signals meanwhile.
inline constexpr double kMostDrawingAFrame = 0.2;

// What a frame draws for at most, until the trial is a picture, when a
// trial's drawing begins at its first view and catches up from there.
inline constexpr double kMostCatchingUp = 0.01;

// When a trial's chunks begin to be drawn: at its first frame, or when its
// first view is due (then at every frame, as the picture grows, so that the
// pace's frames stay short): a trial given up before then (as many are) and
// cleared costs no drawing.
enum class DrawnWhen { from_first_frame, from_first_view };

// Program's trials drawn as Systems (poster_system.h): system_at_display,
// finish_system, draw_poster_chunk, picture_progress found by their arguments.
template <class Program, class System>
class TrialDrawing : public FullDrawing, public TrialObserver {
 public:
  // `also`: the observer the program would have had (the title), told
  // everything first; `most_seconds`: what a frame draws for at most.
  // `when`: when a trial's drawing begins; `pace`: when a partial drawing is shown.
  explicit TrialDrawing(TrialObserver* also, double most_seconds = kMostDrawingAFrame,
                        DrawnWhen when = DrawnWhen::from_first_frame,
                        PartialViewPace pace = {kPartialViewShare, kPartialViewLeast})
      : also_(also), most_seconds_(most_seconds), when_(when), pace_(pace) {}

  const Program* program = nullptr;

  void display_prepared() override {
    if (also_) also_->display_prepared();
    system_ = system_at_display(*program);
    // What finish_system takes is known already: miranth's network is drawn
    // before its display is prepared, and vortell's count of points is not
    // part of a poster's drawing.
    finish_system(*system_, *program);
    state_ = State::drawing;
    on_view_ = true;
    width_ = height_ = 0;  // a canvas of the window's size at the next frame
  }
  void trial_ended(const TrialSummary& trial) override {
    if (also_) also_->trial_ended(trial);
    if (state_ != State::drawing) return;
    if (trial.is_picture) {
      state_ = State::complete;
    } else {
      state_ = State::stopped;
      stopped_at_ = picture_progress(*program);
    }
  }

  bool on_view() const override { return on_view_; }
  bool finishing() const override { return on_view_ && state_ == State::complete && !finished_; }
  void cleared() override {
    on_view_ = false;
    state_ = State::none;
  }

  bool frame(int width, int height) override {
    if (!on_view_ || width <= 0 || height <= 0) return false;
    bool show = false;
    if (width != width_ || height != height_) {
      start(width, height);
      show = true;
    }
    if (finished_) return show;
    if (when_ == DrawnWhen::from_first_view && drawn_ == 0 && state_ != State::complete && !pace_.due(seconds_now()))
      return show;
    const std::uint64_t due = state_ == State::complete ? chunks_
                              : chunks_due(chunks_, state_ == State::drawing ? picture_progress(*program) : stopped_at_);
    const bool drew = drawn_ < due;
    if (drew && !canvas_) {
      // Made at the first chunk drawn: a trial given up before costs none.
      canvas_ = std::make_unique<PosterCanvas>(PosterFrame::fitted(width_, height_, kPosterSamples));
      canvas_->set_one_writer(true);  // the window's one thread draws: plain stores
    }
    // Drawn from the first view, what is due by then is caught up with a
    // little a frame: one long frame would hold up the pace.
    const bool little = when_ == DrawnWhen::from_first_view && state_ != State::complete;
    const double stop = seconds_now() + (little ? std::min(most_seconds_, kMostCatchingUp) : most_seconds_);
    for (const std::uint64_t first = drawn_; drawn_ < due && (drawn_ == first || seconds_now() < stop); ++drawn_)
      draw_poster_part(*system_, *canvas_, marks_, drawn_);
    if (drawn_ == chunks_ && state_ == State::complete) {
      colours_ = poster_rgb(*system_, *canvas_, 8);
      finished_ = true;
      return true;
    }
    unshown_ = unshown_ || drew;
    if (!unshown_ || !pace_.due(seconds_now())) return show;
    // The pen spreads the marks: on a copy, for the drawing goes on; made at
    // the first view, which a trial given up at once never reaches.
    const double now = seconds_now();
    if (!view_) view_.emplace(canvas_->frame());
    poster_view(*system_, *view_, *canvas_, colours_, 8);
    pace_.made(now, seconds_now() - now);
    unshown_ = false;
    return true;
  }
  const std::vector<std::uint16_t>& colours() const override { return colours_; }
  // Whether colours() is the finished picture, the poster of that size, and
  // of how many chunks (for tests).
  bool finished() const { return finished_; }
  std::uint64_t chunks() const { return chunks_; }

 private:
  enum class State {
    none,      // no trial on view
    drawing,   // following the trial as it draws
    complete,  // the trial ended as a picture: every chunk is due
    stopped,   // the trial ended without one (given up): drawn as far as it went
  };

  void start(int width, int height) {
    width_ = width;
    height_ = height;
    canvas_.reset();
    marks_ = poster_marks(width, height, default_density(*system_));
    chunks_ = poster_chunks(marks_);
    view_.reset();
    drawn_ = 0;
    finished_ = false;
    unshown_ = false;
    // Nothing drawn yet: every pixel the background's, as a pixel of no
    // marks shows it (a canvas of one pixel, made at once).
    PosterCanvas bare(PosterFrame::fitted(1, 1, kPosterSamples));
    const std::vector<std::uint16_t> background = poster_rgb(*system_, bare, 8);
    colours_.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t k = 0; k < colours_.size(); ++k) colours_[k] = background[k % 3];
    pace_.made(seconds_now(), 0);
  }
  static double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  TrialObserver* also_;
  double most_seconds_;
  DrawnWhen when_;
  std::optional<System> system_;
  State state_ = State::none;
  PictureProgress stopped_at_;
  bool on_view_ = false;
  int width_ = 0, height_ = 0;
  std::unique_ptr<PosterCanvas> canvas_;
  std::optional<PartialView> view_;  // the colours_ of a partial drawing, kept up to date
  std::uint64_t marks_ = 0, chunks_ = 0, drawn_ = 0;
  bool finished_ = false, unshown_ = false;
  PartialViewPace pace_;
  std::vector<std::uint16_t> colours_;
};

}  // namespace svc
