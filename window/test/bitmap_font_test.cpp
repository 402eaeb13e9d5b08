#include "window/bitmap_font.h"

#include <gtest/gtest.h>

#include <map>

namespace window {
namespace {

// A glyph drawn twice (a copied row of art) would make two characters look alike.
TEST(BitmapFont, EveryPrintableCharacterHasItsOwnGlyph) {
  std::map<Glyph, char> seen;
  for (char c = 32; c < 127; ++c) {
    const Glyph& g = glyph_of(c);
    const auto [it, fresh] = seen.emplace(g, c);
    EXPECT_TRUE(fresh) << "'" << c << "' looks like '" << it->second << "'";
    bool lit = false;
    for (auto row : g) lit |= row != 0;
    EXPECT_EQ(lit, c != ' ') << "'" << c << "'";
    for (auto row : g) EXPECT_EQ(row & ~0x1F, 0) << "'" << c << "'";
  }
}

TEST(BitmapFont, OtherCharactersDrawAsQuestionMark) {
  EXPECT_EQ(glyph_of('\t'), glyph_of('?'));
  EXPECT_EQ(glyph_of('\x7f'), glyph_of('?'));
  EXPECT_EQ(glyph_of(static_cast<char>(0xE9)), glyph_of('?'));
}

// Spot checks that the art is read row by row, leftmost column in bit 4.
TEST(BitmapFont, GlyphsReadTopDownLeftToRight) {
  EXPECT_EQ(glyph_of('L'), (Glyph{0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}));
  EXPECT_EQ(glyph_of('_'), (Glyph{0, 0, 0, 0, 0, 0, 0x1F}));
  EXPECT_EQ(glyph_of('1'), (Glyph{0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}));
}

}  // namespace
}  // namespace window
