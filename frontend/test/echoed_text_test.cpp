// What a message echoes of a person's text: quoted, cut, and nothing in it
// that a terminal would act on.
#include "frontend/echoed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace svc {
namespace {

TEST(EchoedText, EscapesWhatWouldDisturbATerminal) {
  struct Case {
    std::string text;
    const char* shown;
  };
  const Case cases[] = {
      {"", "''"},
      {"plain words", "'plain words'"},
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x99\x82", "'caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x99\x82'"},  // é — 🙂 kept
      {"a\nb\tc\rd", "'a\\nb\\tc\\rd'"},
      {std::string("nul\0end", 7), "'nul\\x00end'"},
      {"\x1b[31mred", "'\\x1b[31mred'"},
      {"del\x7f", "'del\\x7f'"},
      {"back\\slash", "'back\\\\slash'"},
      {"\xC2\x85next line", "'\\u0085next line'"},             // C1 control
      {"abc\xE2\x80\xAE" "fed", "'abc\\u202Efed'"},              // right-to-left override
      {"\xE2\x81\xA6isolate\xE2\x81\xA9", "'\\u2066isolate\\u2069'"},
      {"zero\xE2\x80\x8Bwidth\xEF\xBB\xBF", "'zero\\u200Bwidth\\uFEFF'"},
      {"bad \xff byte", "'bad \\xff byte'"},
      {"cut \xE2\x80", "'cut \\xe2\\x80'"},                      // a sequence cut short
      {"\xC0\xAF overlong", "'\\xc0\\xaf overlong'"},
      {"\xED\xA0\x80 surrogate", "'\\xed\\xa0\\x80 surrogate'"},
      {"\xF4\x90\x80\x80 too high", "'\\xf4\\x90\\x80\\x80 too high'"},
  };
  for (const Case& c : cases) EXPECT_EQ(echoed(c.text), c.shown) << c.shown;
  EXPECT_EQ(escaped("a\nb\\"), "a\\nb\\\\");
}

// Long text keeps its first 40 characters (not bytes) and its last 20 (where
// a path has its file name) around an ellipsis; an escape counts as one.
TEST(EchoedText, LongTextIsCutInTheMiddle) {
  const std::string sixty(kEchoedCharacters, 'x');
  EXPECT_EQ(echoed(sixty), "'" + sixty + "'");
  EXPECT_EQ(echoed(std::string(40, 'a') + "b" + std::string(20, 'c')),
            "'" + std::string(40, 'a') + "\xE2\x80\xA6" + std::string(20, 'c') + "'");
  EXPECT_EQ(echoed(std::string(100000, 'z') + "/name.png"),
            "'" + std::string(40, 'z') + "\xE2\x80\xA6" + std::string(11, 'z') + "/name.png'");

  std::string accents, forty, twenty;
  for (std::size_t k = 0; k < 100; ++k) accents += "\xC3\xA9";
  for (std::size_t k = 0; k < 40; ++k) forty += "\xC3\xA9";
  for (std::size_t k = 0; k < 20; ++k) twenty += "\xC3\xA9";
  EXPECT_EQ(echoed(accents), "'" + forty + "\xE2\x80\xA6" + twenty + "'");

  std::string bells_forty, bells_twenty;
  for (std::size_t k = 0; k < 40; ++k) bells_forty += "\\x07";
  for (std::size_t k = 0; k < 20; ++k) bells_twenty += "\\xff";
  EXPECT_EQ(echoed(std::string(100, '\a') + std::string(100, '\xff')), "'" + bells_forty + "\xE2\x80\xA6" + bells_twenty + "'");
  EXPECT_EQ(escaped(std::string(100, 'q')), std::string(100, 'q'));  // not cut
}

}  // namespace
}  // namespace svc
