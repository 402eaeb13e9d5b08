// Pictures as a 4:3 monitor shows them: the mapping of screen columns and
// rows to runs of picture pixels that the window and --scale share, and the
// scaled PNG built from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/monitor_shape.h"
#include "gallery/png_writer.h"
#include "gallery/test/png_reader.h"
#include "gallery/test/temporary_directory.h"
#include "services/memory_screen.h"

namespace gallery::testing {
namespace {

TEST(MonitorShape, RunsCoverThePictureEvenlyAndInOrder) {
  struct Case {
    int area, length, count;
  };
  for (const Case c : {Case{0, 320, 320}, {0, 640, 320}, {0, 240, 200}, {0, 480, 200}, {7, 1920, 200},
                       {160, 1000, 320}, {3, 1279, 320}, {0, 150, 200}}) {
    SCOPED_TRACE(std::to_string(c.length) + " for " + std::to_string(c.count));
    EXPECT_EQ(svc::monitor_start(c.area, 0, c.length, c.count), c.area);
    EXPECT_EQ(svc::monitor_start(c.area, c.count, c.length, c.count), c.area + c.length);
    for (int i = 0; i < c.count; ++i) {
      const int run = svc::monitor_start(c.area, i + 1, c.length, c.count) - svc::monitor_start(c.area, i, c.length, c.count);
      EXPECT_TRUE(run == c.length / c.count || run == (c.length + c.count - 1) / c.count) << "run " << i << ": " << run;
    }
    // Picture pixel p shows screen pixel (p − area) · count / length, rounded down.
    for (int p = c.area; p < c.area + c.length; ++p) {
      const int i = (p - c.area) * c.count / c.length;
      EXPECT_LE(svc::monitor_start(c.area, i, c.length, c.count), p);
      EXPECT_GT(svc::monitor_start(c.area, i + 1, c.length, c.count), p);
    }
  }
  // 200 rows on 240: every fifth row twice, starting with the first.
  for (int y = 0; y < 10; ++y)
    EXPECT_EQ(svc::monitor_start(0, y + 1, 240, 200) - svc::monitor_start(0, y, 240, 200), y % 5 == 0 ? 2 : 1) << y;
}

class ScaledPng : public TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    TemporaryDirectoryTest::SetUp();
    // Every pixel's index from its column and row, so that a wrong row or column shows.
    for (int y = 0; y < svc::Screen::kHeight; ++y)
      for (int x = 0; x < svc::Screen::kWidth; ++x)
        screen_.set_pixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), (x * 7 + y * 13) % 256);
  }
  svc::MemoryScreen screen_;
};

TEST_F(ScaledPng, EachPixelShowsTheScreenPixelTheWindowWould) {
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const std::string path = (dir() / ("scale-" + std::to_string(scale) + ".png")).string();
    write_png(path, screen_, scale);
    const PngImage image = read_png(path);
    const int width = 320 * scale, height = 240 * scale;
    ASSERT_EQ(image.width, static_cast<png_uint_32>(width));
    ASSERT_EQ(image.height, static_cast<png_uint_32>(height));
    ASSERT_EQ(image.palette.size(), 256u);
    int wrong = 0;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        const int x = c * 320 / width, y = r * 200 / height;
        wrong += image.pixels[static_cast<std::size_t>(r) * width + c] != screen_.pixels()[y * 320 + x];
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(ScaledPng, WrittenWholeUnderItsNameOrNotAtAll) {
  const std::filesystem::path path = dir() / "plain.png";
  write_png(path.string(), screen_);
  EXPECT_EQ(read_png(path.string()).width, 320u);
  EXPECT_EQ(read_png(path.string()).height, 200u);
  EXPECT_FALSE(std::filesystem::exists(dir() / ".plain.png.tmp"));
  // Over an older file: replaced whole.
  write_png(path.string(), screen_, 2);
  EXPECT_EQ(read_png(path.string()).width, 640u);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  EXPECT_THROW(write_png((dir() / "missing" / "x.png").string(), screen_), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(dir() / "missing"));
}

}  // namespace
}  // namespace gallery::testing
