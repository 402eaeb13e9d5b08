// Our PNG, read back by libpng: its shape, depth, every component and its text.
#include "frontend/rgb_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <random>

namespace {

// The defaults stand for a failed read: depth 0 and colour type -1 match no case of the test, so a
// refused file fails the comparisons too. `rgb` keeps components unscaled, 0 to 255 at depth 8.
struct ReadBack {
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour_type = -1;
  std::vector<std::uint16_t> rgb;
  svc::PngText text;
};

// A read position over bytes it does not own; libpng holds a pointer to it, so it must outlive the
// last read call.
struct Source {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

ReadBack read_back(const std::vector<std::uint8_t>& bytes) {
  ReadBack image;
  Source source{&bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports an error by jumping back here, so this must stand
  // before the first read.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ADD_FAILURE() << "libpng refused the PNG";
    return ReadBack{};
  }
  png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(p));
    // Checked before copying: at 10 of 16 bytes, a request for 8 gives 18 > 16. png_error does not
    // return, so the copy is never reached.
    if (s->at + n > s->bytes->size()) png_error(p, "short");
    std::copy_n(s->bytes->data() + s->at, n, out);
    s->at += n;
  });
  png_read_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  image.depth = png_get_bit_depth(png, info);
  image.colour_type = png_get_color_type(png, info);
  const std::size_t bytes_each = image.depth == 16 ? 2 : 1;
  std::vector<png_byte> row(image.width * 3 * bytes_each);
  for (png_uint_32 y = 0; y < image.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    // Counts components, not bytes. At depth 16 libpng hands over the high byte first, so 0x12,
    // 0x34 becomes 0x1234.
    for (std::size_t k = 0; k < image.width * 3; ++k)
      image.rgb.push_back(bytes_each == 2 ? static_cast<std::uint16_t>(row[2 * k] << 8 | row[2 * k + 1]) : row[k]);
  }
  // Reads on past the pixels, so text stored behind them is found as well.
  png_read_end(png, info);
  png_textp text = nullptr;
  const int count = png_get_text(png, info, &text, nullptr);
  // Copied into strings now, because the text belongs to `info`, which is destroyed next.
  for (int k = 0; k < count; ++k) image.text.emplace_back(text[k].key, text[k].text);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// A picture with noise, flat runs and shades: every filter case, at either depth.
svc::RgbPicture picture(int width, int height, int depth, unsigned seed) {
  svc::RgbPicture p{width, height, depth, {}};
  std::mt19937 random(seed);
  const int top = depth == 16 ? 65535 : 255;
  // `x` counts components: at width 37, 0 to 36 are flat, 37 to 73 a gradient, 74 to 110 noise.
  // The gradient wraps at top + 1: at depth 8, x = 37, y = 0 gives 1369 % 256 = 89.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x)
      p.rgb.push_back(static_cast<std::uint16_t>(x < width ? 7 : x < 2 * width ? (x * 37 + y * 11) % (top + 1)
                                                                              : static_cast<int>(random() % (top + 1))));
  return p;
}

TEST(RgbPng, LibpngReadsBackWhatWasWritten) {
  const svc::PngText text = {{"Software", "attractor-gallery"}, {"command", "attractor-gallery poster vortell --seed 4"}};
  struct Case {
    int width, height, depth;
  };
  for (const Case c : {Case{1, 1, 8}, Case{37, 23, 8}, Case{37, 23, 16}, Case{700, 400, 8}, Case{2, 300, 16}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " depth " + std::to_string(c.depth));
    const svc::RgbPicture p = picture(c.width, c.height, c.depth, static_cast<unsigned>(c.width));
    const ReadBack back = read_back(svc::rgb_png_bytes(p, text));
    EXPECT_EQ(back.width, static_cast<png_uint_32>(c.width));
    EXPECT_EQ(back.height, static_cast<png_uint_32>(c.height));
    EXPECT_EQ(back.depth, c.depth);
    EXPECT_EQ(back.colour_type, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(back.rgb, p.rgb);
    EXPECT_EQ(back.text, text);
  }
}

}  // namespace
