#include "frontend/trial_drawing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace fake {

// A program whose picture has grown as far as `progress` says, and a system
// whose chunk k marks one sample of its own, so that the canvas shows which
// chunks were drawn.
struct Program {
  svc::PictureProgress progress{0, 100};
  int network = 0;  // known to finish_system
};
struct System {
  int network = -1;
  std::vector<std::uint64_t>* drawn = nullptr;  // every chunk drawn, in order
};
std::vector<std::uint64_t> drawn_chunks;

System system_at_display(const Program&) { return {-1, &drawn_chunks}; }
void finish_system(System& s, const Program& p) { s.network = p.network; }
svc::PictureProgress picture_progress(const Program& p) { return p.progress; }
void draw_poster_chunk(const System& s, svc::PosterCanvas& canvas, std::uint64_t chunk, std::uint64_t) {
  s.drawn->push_back(chunk);
  // The network decides the colour: a system taken before it was known shows wrong.
  canvas.mark(static_cast<double>(chunk % 320), static_cast<double>(chunk / 320 % 200),
              static_cast<std::uint16_t>(svc::kPointMark + s.network));
}
svc::DeepColour point_colour(const System&, int key) { return svc::deep_colour(0x00003F * (key % 2) + 0x003F00); }
std::int32_t background_entry(const System&) { return 0x3F3F3F; }
std::int32_t shadow_entry(const System&) { return 0x202020; }
int pen_eighths(const System&) { return 8; }
constexpr long long kDensity = 24;
long long default_density(const System&) { return kDensity; }

}  // namespace fake

namespace svc {
namespace {

TEST(ChunksDue, TheShareOfTheChunksAsFarAsThePictureHasGrown) {
  struct Case {
    std::uint64_t chunks, done, whole, due;
  } cases[] = {
      {10, 0, 4, 0},    {10, 1, 4, 2},   {10, 2, 4, 5},  {10, 3, 4, 7},  // rounded down
      {10, 4, 4, 10},   {10, 9, 4, 10},                                  // whole, or beyond: all
      {10, 0, 0, 10},                                                    // a picture of no steps
      {0, 3, 4, 0},     {1, 99, 100, 0}, {3, 2, 3, 2},
      // Many chunks, where chunks · done would not fit in 64 bits.
      {1ull << 62, 59999, 60000, (1ull << 62) / 60000 * 59999 + (1ull << 62) % 60000 * 59999 / 60000},
      {1ull << 62, 30000, 60000, 1ull << 61},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chunks_due(c.chunks, {c.done, c.whole}), c.due) << c.chunks << " chunks at " << c.done << "/" << c.whole;
}

TEST(PartialViewPace, ViewsTakeTheirShareOfTheTimeAndNoLessThanTheLeastWait) {
  PartialViewPace pace(0.1, 0.5);
  EXPECT_TRUE(pace.due(0));
  pace.made(10, 0.2);  // 0.2 s of views: the next after 2 s
  EXPECT_FALSE(pace.due(11.99));
  EXPECT_TRUE(pace.due(12));
  pace.made(20, 0.01);  // cheap: the least wait
  EXPECT_FALSE(pace.due(20.49));
  EXPECT_TRUE(pace.due(20.5));
  pace.made(30, 0);
  EXPECT_TRUE(pace.due(30.5));
}

// Counts what the title would be told.
struct Told : TrialObserver {
  std::string events;
  void display_prepared() override { events += 'd'; }
  void trial_ended(const TrialSummary& t) override { events += t.is_picture ? 'p' : 't'; }
};

struct TrialDrawingTest : testing::Test {
  void SetUp() override {
    fake::drawn_chunks.clear();
    drawing.program = &program;
  }
  void end(bool picture) {
    TrialSummary t;
    t.is_picture = picture;
    drawing.trial_ended(t);
  }
  // The poster of that size: every chunk of the default density, then its colours.
  std::vector<std::uint16_t> poster(int w, int h) {
    std::vector<std::uint64_t> ignored;
    const fake::System s{program.network, &ignored};
    PosterCanvas canvas(PosterFrame::fitted(w, h, kPosterSamples));
    const std::uint64_t marks = poster_marks(w, h, fake::kDensity);
    for (std::uint64_t k = 0; k < poster_chunks(marks); ++k) draw_poster_part(s, canvas, marks, k);
    return poster_rgb(s, canvas, 8);
  }
  // Frames until `chunks` are drawn (a frame may stop early on a busy machine), or many.
  template <class Drawing>
  static void catch_up(Drawing& drawing, std::size_t chunks) {
    for (int k = 0; k < 1000 && fake::drawn_chunks.size() < chunks; ++k) drawing.frame(320, 200);
  }
  static std::vector<std::uint64_t> first(std::uint64_t n) {
    std::vector<std::uint64_t> v;
    for (std::uint64_t k = 0; k < n; ++k) v.push_back(k);
    return v;
  }

  fake::Program program;
  Told told;
  TrialDrawing<fake::Program, fake::System> drawing{&told};
};

TEST_F(TrialDrawingTest, FollowsTheExactPictureChunkByChunkAndEndsAsThePoster) {
  constexpr int w = 320, h = 200;  // 12 chunks
  const std::uint64_t chunks = poster_chunks(poster_marks(w, h, fake::kDensity));
  ASSERT_EQ(chunks, 12u);
  program.network = 5;  // drawn before the display is prepared, as miranth's is
  EXPECT_FALSE(drawing.on_view());
  EXPECT_FALSE(drawing.frame(w, h));
  drawing.display_prepared();
  ASSERT_TRUE(drawing.on_view());
  // The first frame: nothing drawn yet, the background everywhere.
  EXPECT_TRUE(drawing.frame(w, h));
  EXPECT_EQ(drawing.chunks(), chunks);
  EXPECT_TRUE(fake::drawn_chunks.empty());
  ASSERT_EQ(drawing.colours().size(), static_cast<std::size_t>(w * h * 3));
  for (std::uint16_t c : drawing.colours()) EXPECT_EQ(c, 255);
  // A quarter, then half of the picture: that share of the chunks, in order.
  program.progress = {25, 100};
  drawing.frame(w, h);
  EXPECT_EQ(fake::drawn_chunks, first(chunks / 4));
  program.progress = {50, 100};
  drawing.frame(w, h);
  EXPECT_EQ(fake::drawn_chunks, first(chunks / 2));
  EXPECT_FALSE(drawing.finished());
  // The trial ends as a picture: every chunk, and exactly the poster's colours.
  end(true);
  EXPECT_TRUE(drawing.frame(w, h));
  EXPECT_EQ(fake::drawn_chunks, first(chunks));
  EXPECT_TRUE(drawing.finished());
  EXPECT_EQ(drawing.colours(), poster(w, h));
  // Nothing more to do while it is held; the title was told all as before.
  EXPECT_FALSE(drawing.frame(w, h));
  EXPECT_EQ(fake::drawn_chunks.size(), chunks);
  EXPECT_EQ(told.events, "dp");
  drawing.cleared();
  EXPECT_FALSE(drawing.on_view());
  EXPECT_FALSE(drawing.frame(w, h));
}

TEST_F(TrialDrawingTest, AGivenUpTrialStopsWhereItGaveUp) {
  constexpr int w = 320, h = 200;  // 12 chunks
  const std::uint64_t chunks = poster_chunks(poster_marks(w, h, fake::kDensity));
  drawing.display_prepared();
  program.progress = {25, 100};
  drawing.frame(w, h);
  // Given up there; the counter is set to the end then, which draws nothing more.
  end(false);
  program.progress = {100, 100};
  drawing.frame(w, h);
  EXPECT_EQ(fake::drawn_chunks, first(chunks / 4));
  EXPECT_FALSE(drawing.finished());
  EXPECT_TRUE(drawing.on_view());  // until the next clear
  EXPECT_EQ(told.events, "dt");
}

TEST_F(TrialDrawingTest, AResizedWindowDrawsAnewAtItsSize) {
  drawing.display_prepared();
  program.progress = {50, 100};
  drawing.frame(320, 200);
  const std::uint64_t small = poster_chunks(poster_marks(320, 200, fake::kDensity));
  ASSERT_EQ(fake::drawn_chunks, first(small / 2));
  fake::drawn_chunks.clear();
  // Larger: the chunks due so far at the new size, from the first.
  EXPECT_TRUE(drawing.frame(640, 400));
  const std::uint64_t large = poster_chunks(poster_marks(640, 400, fake::kDensity));
  EXPECT_EQ(drawing.chunks(), large);
  EXPECT_EQ(fake::drawn_chunks, first(large / 2));
  ASSERT_EQ(drawing.colours().size(), 640u * 400 * 3);
  end(true);
  drawing.frame(640, 400);
  EXPECT_EQ(drawing.colours(), poster(640, 400));
  // A finished picture resized is drawn again whole at the new size.
  fake::drawn_chunks.clear();
  EXPECT_TRUE(drawing.frame(400, 300));
  EXPECT_EQ(fake::drawn_chunks, first(poster_chunks(poster_marks(400, 300, fake::kDensity))));
  EXPECT_EQ(drawing.colours(), poster(400, 300));
}

// Drawn from the first view, nothing is drawn before a view is due: a trial
// given up and cleared before then costs no drawing; one still on view when
// the view comes is drawn as far as it went, and shown; one that goes on is
// drawn from then on at every frame.
TEST_F(TrialDrawingTest, DrawnFromTheFirstViewOn) {
  constexpr int w = 320, h = 200;  // 12 chunks
  TrialDrawing<fake::Program, fake::System> never(&told, kMostDrawingAFrame, DrawnWhen::from_first_view,
                                                  PartialViewPace(0.1, 1e9));
  never.program = &program;
  never.display_prepared();
  never.frame(w, h);
  program.progress = {25, 100};
  EXPECT_FALSE(never.frame(w, h));
  never.trial_ended(TrialSummary{});  // given up
  EXPECT_FALSE(never.frame(w, h));
  never.cleared();
  EXPECT_TRUE(fake::drawn_chunks.empty());

  constexpr double least = 0.05;
  TrialDrawing<fake::Program, fake::System> soon(&told, kMostDrawingAFrame, DrawnWhen::from_first_view,
                                                 PartialViewPace(0.1, least));
  soon.program = &program;
  program.progress = {0, 100};
  soon.display_prepared();
  soon.frame(w, h);
  const std::vector<std::uint16_t> bare = soon.colours();
  program.progress = {25, 100};
  soon.trial_ended(TrialSummary{});  // given up at a quarter, still on view
  program.progress = {100, 100};
  std::this_thread::sleep_for(std::chrono::duration<double>(2 * least));  // the view is due by then
  EXPECT_TRUE(soon.frame(w, h));
  catch_up(soon, soon.chunks() / 4);
  EXPECT_EQ(fake::drawn_chunks, first(soon.chunks() / 4));
  EXPECT_NE(soon.colours(), bare);
  EXPECT_FALSE(soon.finished());

  fake::drawn_chunks.clear();
  TrialDrawing<fake::Program, fake::System> on(&told, kMostDrawingAFrame, DrawnWhen::from_first_view,
                                               PartialViewPace(0.1, least));
  on.program = &program;
  program.progress = {0, 100};
  on.display_prepared();
  on.frame(w, h);
  std::this_thread::sleep_for(std::chrono::duration<double>(2 * least));
  program.progress = {25, 100};
  EXPECT_TRUE(on.frame(w, h));
  catch_up(on, on.chunks() / 4);
  EXPECT_EQ(fake::drawn_chunks, first(on.chunks() / 4));
  program.progress = {50, 100};
  catch_up(on, on.chunks() / 2);  // whether or not a view is due again
  EXPECT_EQ(fake::drawn_chunks, first(on.chunks() / 2));
}

// What falls due at once is drawn over the frames that follow, at least a
// chunk each, and still ends as the poster.
TEST_F(TrialDrawingTest, ABurstOfChunksIsSpreadOverFrames) {
  constexpr int w = 320, h = 200;
  TrialDrawing<fake::Program, fake::System> slow(&told, 0);  // no time for more than one chunk a frame
  slow.program = &program;
  slow.display_prepared();
  slow.frame(w, h);
  program.progress = {50, 100};
  for (std::uint64_t k = 1; k <= 3; ++k) {
    slow.frame(w, h);
    EXPECT_EQ(fake::drawn_chunks, first(k));
  }
  TrialSummary picture;
  picture.is_picture = true;
  slow.trial_ended(picture);
  std::uint64_t frames = 0;
  while (!slow.finished() && frames < 100) {
    slow.frame(w, h);
    ++frames;
  }
  EXPECT_EQ(frames, slow.chunks() - 3);
  EXPECT_EQ(fake::drawn_chunks, first(slow.chunks()));
  EXPECT_EQ(slow.colours(), poster(w, h));
}

}  // namespace
}  // namespace svc
