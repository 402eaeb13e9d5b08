// The forms of numbers the command lines take, and those they refuse.
#include "frontend/number_text.h"

#include <gtest/gtest.h>

namespace svc {
namespace {

TEST(NumberText, WholeNumbersInDigitsWithAnOptionalSign) {
  const struct {
    const char* text;
    long long value;
  } good[] = {{"0", 0}, {"7", 7}, {"+2", 2}, {"007", 7}, {"65535", 65535}, {"-3", -3}, {"9223372036854775807", 9223372036854775807LL}};
  for (const auto& c : good) EXPECT_EQ(whole_number(c.text, -10, 9223372036854775807LL), c.value) << c.text;
  // All but the last fail by their form, as the bounds are wide. The last is one past the largest
  // long long: it must be refused, not wrapped or clamped.
  for (const char* bad : {"", "+", "-", "++2", "+-2", " 2", "2 ", "2.0", "1e3", "0x10", "two", "9223372036854775808"})
    EXPECT_FALSE(whole_number(bad, -10, 9223372036854775807LL)) << bad;
  // Both bounds belong to the range, so 5 to 5 still admits 5.
  EXPECT_EQ(whole_number("5", 5, 5), 5);
  EXPECT_FALSE(whole_number("4", 5, 9));
  EXPECT_FALSE(whole_number("10", 5, 9));
}

// A refusal mentions digits only when the number was written otherwise.
TEST(NumberText, WhatAWholeNumberMustBe) {
  // Well formed but out of range, so the message leaves out "in digits".
  EXPECT_EQ(whole_number_wanted("from 1 to 8", "0"), "a whole number from 1 to 8, not '0'");
  EXPECT_EQ(whole_number_wanted("from 1 to 8", "+99"), "a whole number from 1 to 8, not '+99'");
  EXPECT_EQ(whole_number_wanted("of at least 1", "1e3"), "a whole number of at least 1 in digits, not '1e3'");
  // Twenty digits overflow a long long, yet the form is right: it is judged by the characters, not
  // by whether a value could be read.
  EXPECT_EQ(whole_number_wanted("from 0 to 65535", "99999999999999999999"),
            "a whole number from 0 to 65535, not '99999999999999999999'");
  EXPECT_EQ(whole_number_wanted("from 1 to 8", "-3"), "a whole number from 1 to 8, not '-3'");
  EXPECT_EQ(whole_number_wanted("from 1 to 8", "+-3"), "a whole number from 1 to 8 in digits, not '+-3'");
  EXPECT_EQ(whole_number_wanted("of at least 1", "2.0"), "a whole number of at least 1 in digits, not '2.0'");
  // The newline is echoed as an escape, which keeps the message on one line.
  EXPECT_EQ(whole_number_wanted("of at least 1", "\n"), "a whole number of at least 1 in digits, not '\\n'");
}

TEST(NumberText, RealNumbersInDecimalOrWithAnExponent) {
  const struct {
    const char* text;
    double value;
  } good[] = {{"1", 1}, {"2.5", 2.5}, {"+2", 2}, {"1e0", 1}, {"1E3", 1000}, {"2.5e-1", 0.25}, {".5", 0.5},
              {"5.", 5}, {"-0", 0}, {"0.1", 0.1}, {"3600", 3600}, {"2,5", 2.5}, {"+0,25e1", 2.5}};
  // Compared exactly, so "0.1" must give the very double of the literal. A comma serves as the
  // decimal point: "+0,25e1" is 0.25 * 10 = 2.5. "-0" passes the lower bound because -0.0 equals
  // 0.
  for (const auto& c : good) EXPECT_EQ(real_number(c.text, 0, 3600), c.value) << c.text;
  // One separator at most, comma or point. "-1", "1e9" and "3600.5" are well formed and fail only
  // by the range 0 to 3600.
  for (const char* bad : {"", "+", ".", "e3", "1e", "++1", "+-1", "-1", "inf", "nan", "0x1p3", "1,5,0", "1.5,0", "1,5.0", ",", " 1", "1 ",
                          "1e9", "3600.5", "fast"})
    EXPECT_FALSE(real_number(bad, 0, 3600)) << bad;
}

}  // namespace
}  // namespace svc
