// SoftExtended on the cases where rounding and the special values decide:
// each expectation written out, so the tables hold on every machine; on x86
// the hardware must give the same, which checks the tables themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "arith/soft_extended.h"
#include "arith/test/soft_extended_support.h"

namespace arith::test {
namespace {

// Rows of operand bits and expected result bits are fed through SoftExtended and compared by
// encoding, so signed zeros and NaN payloads count as much as the value. Where
// SOFT_EXTENDED_HARDWARE_REFERENCE is defined, most tests send the same operands through the hw_
// functions on long double and hold them to the same expected column. The binary table serves two
// tests, one for the operators and one for compound assignment; the other tables belong to one
// test each. The tests share nothing but constants, so they may run in any order.
constexpr ExtendedBits kZero = bits(0x0000, 0);
constexpr ExtendedBits kNegativeZero = bits(0x8000, 0);
// The first argument of bits holds the sign in bit 15 and a 15-bit exponent biased by 16383; the
// second is the 64-bit significand with its integer bit written out. The value is significand ×
// 2^(exponent − 16383 − 63), so 0x3FFF with only the top bit set is 2^63 × 2^-63 = 1.
constexpr ExtendedBits kOne = bits(0x3FFF, 0x8000000000000000);
constexpr ExtendedBits kMinusOne = bits(0xBFFF, 0x8000000000000000);
constexpr ExtendedBits kTwo = bits(0x4000, 0x8000000000000000);
// Exponent field 0 is scaled as field 1 is, so the lowest bit is worth 2^(1 − 16383 − 63) =
// 2^-16445.
constexpr ExtendedBits kMinSubnormal = bits(0x0000, 1);
constexpr ExtendedBits kMaxSubnormal = bits(0x0000, 0x7FFFFFFFFFFFFFFF);
// One unit above kMaxSubnormal: the sum 0x7FFFFFFFFFFFFFFF + 1 sets the integer bit, and the
// exponent field must then become 1 although the scale has not changed.
constexpr ExtendedBits kMinNormal = bits(0x0001, 0x8000000000000000);
constexpr ExtendedBits kMax = bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
// The integer bit is set here too. With exponent 0x7FFF and that bit clear the encoding is a
// pseudo-infinity, which the tables treat as an invalid operand.
constexpr ExtendedBits kInfinity = bits(0x7FFF, 0x8000000000000000);
constexpr ExtendedBits kMinusInfinity = bits(0xFFFF, 0x8000000000000000);
// The result of an invalid operation has the sign bit set and the quiet bit, bit 62, as its only
// fraction bit. Rows expecting it therefore fail on a positive NaN.
constexpr ExtendedBits kDefaultNaN = bits(0xFFFF, 0xC000000000000000);

// The text in what is the failure label of a row, and op is one of the four operator characters
// that the switches below decode.
struct BinaryCase {
  const char* what;
  char op;
  ExtendedBits a, b, expected;
};

// Division is the default branch, so a character other than +, − or * divides. A further operation
// needs a case here, in the long double overload and in the switch of the compound assignment
// test.
SoftExtended apply(char op, SoftExtended a, SoftExtended b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
  }
}
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
// Chosen by overload when the operands come from hardware(). The letters must mean the same
// operations as in the overload above, or the two sides would answer different questions about one
// row.
long double apply(char op, long double a, long double b) {
  switch (op) {
    case '+': return hw_add(a, b);
    case '-': return hw_sub(a, b);
    case '*': return hw_mul(a, b);
    default: return hw_div(a, b);
  }
}
#endif

// Steps between neighbours explain most operands. From 1 upwards the step is 2^-63, so half of it
// is 2^-64, exponent 0x3FFF − 64 = 0x3FBF; just below 1 the step is 2^-64 and its half is 0x3FBE.
// A final 1 in the small operand's significand pushes it just past the tie. For the carrying
// product, (2 − 2^-62) × (1 + 2^-63) = 2 − 2^-125, far nearer to 2 than to 2 − 2^-63, so the
// significand overflows and the exponent rises by one.
const BinaryCase kBinaryCases[] = {
    // Ties to even, and the sticky bit beyond them.
    {"1 + half an ulp: tie, to the even 1", '+', kOne, bits(0x3FBF, 0x8000000000000000), kOne},
    {"odd + half an ulp: tie, up to even", '+', bits(0x3FFF, 0x8000000000000001), bits(0x3FBF, 0x8000000000000000),
     bits(0x3FFF, 0x8000000000000002)},
    {"1 + just over half an ulp: up", '+', kOne, bits(0x3FBF, 0x8000000000000001), bits(0x3FFF, 0x8000000000000001)},
    {"1 + 2^-200: the tail is sticky, down", '+', kOne, bits(0x3F37, 0x8000000000000001), kOne},
    {"1 − half an ulp below 1: tie, to the even 1", '-', kOne, bits(0x3FBE, 0x8000000000000000), kOne},
    {"1 − just over that: down to 1 − 2^-64", '-', kOne, bits(0x3FBE, 0x8000000000000001),
     bits(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
    {"1 − 2^-200: the borrowed tail rounds back to 1", '-', kOne, bits(0x3F37, 0xC000000000000000), kOne},
    {"a carry out of the significand bumps the exponent", '+', bits(0x3FFF, 0xFFFFFFFFFFFFFFFF),
     bits(0x3FBF, 0x8000000000000000), kTwo},
    {"a product 2 − 2^-125 carries to the next power of two", '*', bits(0x3FFF, 0xFFFFFFFFFFFFFFFE),
     bits(0x3FFF, 0x8000000000000001), kTwo},
    {"1/3 rounds up", '/', kOne, bits(0x4000, 0xC000000000000000), bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
    {"2/3 rounds up", '/', kTwo, bits(0x4000, 0xC000000000000000), bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
    // Exact cancellation and signed zeros.
    {"x − x = +0", '-', bits(0x3FFF, 0xC000000000000000), bits(0x3FFF, 0xC000000000000000), kZero},
    {"−x + x = +0", '+', bits(0xBFFF, 0xC000000000000000), bits(0x3FFF, 0xC000000000000000), kZero},
    {"subnormal − itself = +0", '-', kMaxSubnormal, kMaxSubnormal, kZero},
    {"−0 + −0 = −0", '+', kNegativeZero, kNegativeZero, kNegativeZero},
    {"−0 − +0 = −0", '-', kNegativeZero, kZero, kNegativeZero},
    {"−0 − −0 = +0", '-', kNegativeZero, kNegativeZero, kZero},
    {"+0 + −0 = +0", '+', kZero, kNegativeZero, kZero},
    {"−0 + x = x", '+', kNegativeZero, kMinSubnormal, kMinSubnormal},
    {"0 × −1 = −0", '*', kZero, kMinusOne, kNegativeZero},
    {"−0 / 5 = −0", '/', kNegativeZero, bits(0x4001, 0xA000000000000000), kNegativeZero},
    // The subnormal boundary.
    {"largest subnormal + smallest subnormal = smallest normal", '+', kMaxSubnormal, kMinSubnormal, kMinNormal},
    {"smallest normal − smallest subnormal = largest subnormal", '-', kMinNormal, kMinSubnormal, kMaxSubnormal},
    {"smallest normal / 2 is an exact subnormal", '/', kMinNormal, kTwo, bits(0x0000, 0x4000000000000000)},
    {"smallest subnormal / 2: tie, to the even +0", '/', kMinSubnormal, kTwo, kZero},
    {"smallest subnormal × 0.75: up to itself", '*', kMinSubnormal, bits(0x3FFE, 0xC000000000000000), kMinSubnormal},
    {"smallest subnormal × 1.5: tie, up to even 2", '*', kMinSubnormal, bits(0x3FFF, 0xC000000000000000),
     bits(0x0000, 2)},
    {"smallest normal × (1 − 2^-64): tie, up to the smallest normal", '*', kMinNormal,
     bits(0x3FFE, 0xFFFFFFFFFFFFFFFF), kMinNormal},
    // Rounded to 64 bits first and then to the subnormal, these would end
    // one unit off: the x87 rounds once.
    {"a subnormal product rounds once (1)", '*', bits(0x3FFE, 0x87a9f8b641c7eb81), bits(0x0001, 0xe5fb9c2170daa714),
     bits(0x0000, 0x79e061df2fd0b05b)},
    {"a subnormal product rounds once (2)", '*', bits(0x3FFE, 0xb0bb3e55b6d6c3ee), bits(0x0001, 0x98d462c4ea0c48bc),
     bits(0x0000, 0x6981cc42225719c5)},
    {"a subnormal product rounds once (3)", '*', bits(0x3FFE, 0x853e8231c1113570), bits(0x0001, 0x84ff591b35f3337d),
     bits(0x0000, 0x453922c63c0bbd27)},
    {"subnormal × subnormal underflows to +0", '*', kMinSubnormal, kMaxSubnormal, kZero},
    {"−subnormal × subnormal underflows to −0", '*', bits(0x8000, 1), kMinSubnormal, kNegativeZero},
    {"1 / largest: a subnormal quotient", '/', kOne, kMax, bits(0x0000, 0x2000000000000000)},
    {"a subnormal / 2^64: below half the smallest, to +0", '/', kMaxSubnormal, bits(0x403F, 0x8000000000000000), kZero},
    {"largest subnormal / 2^63: just over half, up to the smallest", '/', kMaxSubnormal,
     bits(0x403E, 0x8000000000000000), kMinSubnormal},
    // Overflow.
    {"largest + half its ulp: tie, up to ∞", '+', kMax, bits(0x7FBE, 0x8000000000000000), kInfinity},
    {"largest + less than half its ulp stays", '+', kMax, bits(0x7FBD, 0xFFFFFFFFFFFFFFFF), kMax},
    {"largest × 2 = ∞", '*', kMax, kTwo, kInfinity},
    {"−largest × 2 = −∞", '*', bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), kTwo, kMinusInfinity},
    {"largest / 0.5 = ∞", '/', kMax, bits(0x3FFE, 0x8000000000000000), kInfinity},
    {"2^16383 × 2^16383 = ∞", '*', bits(0x7FFE, 0x8000000000000000), bits(0x7FFE, 0x8000000000000000), kInfinity},
    // Infinities and invalid operations.
    {"∞ − ∞ is the default NaN", '-', kInfinity, kInfinity, kDefaultNaN},
    {"∞ + −∞ is the default NaN", '+', kInfinity, kMinusInfinity, kDefaultNaN},
    {"∞ + 1 = ∞", '+', kInfinity, kOne, kInfinity},
    {"1 − ∞ = −∞", '-', kOne, kInfinity, kMinusInfinity},
    {"0 × ∞ is the default NaN", '*', kZero, kInfinity, kDefaultNaN},
    {"∞ × −1 = −∞", '*', kInfinity, kMinusOne, kMinusInfinity},
    {"0 / 0 is the default NaN", '/', kZero, kNegativeZero, kDefaultNaN},
    {"∞ / ∞ is the default NaN", '/', kInfinity, kMinusInfinity, kDefaultNaN},
    {"1 / 0 = ∞", '/', kOne, kZero, kInfinity},
    {"1 / −0 = −∞", '/', kOne, kNegativeZero, kMinusInfinity},
    {"−1 / ∞ = −0", '/', kMinusOne, kInfinity, kNegativeZero},
    {"∞ / 0 = ∞", '/', kInfinity, kZero, kInfinity},
    // NaN operands.
    {"a quiet NaN passes through", '+', bits(0x7FFF, 0xC000000000000123), kOne, bits(0x7FFF, 0xC000000000000123)},
    {"a signalling NaN comes out quiet", '*', kOne, bits(0xFFFF, 0x8000000000000123), bits(0xFFFF, 0xC000000000000123)},
    {"x − NaN keeps the NaN's sign", '-', kOne, bits(0xFFFF, 0xC000000000000007), bits(0xFFFF, 0xC000000000000007)},
    {"a quiet NaN wins over a signalling one", '-', bits(0x7FFF, 0x8000000000000005), bits(0x7FFF, 0xC000000000000001),
     bits(0x7FFF, 0xC000000000000001)},
    {"of two quiet NaNs the larger significand", '/', bits(0xFFFF, 0xC000000000000001),
     bits(0x7FFF, 0xC000000000000002), bits(0x7FFF, 0xC000000000000002)},
    {"of two signalling NaNs the larger significand, quieted", '+', bits(0x7FFF, 0x8000000000000005),
     bits(0xFFFF, 0x8000000000000003), bits(0x7FFF, 0xC000000000000005)},
    {"of two NaNs of one significand the positive", '*', bits(0xFFFF, 0xC000000000000001),
     bits(0x7FFF, 0xC000000000000001), bits(0x7FFF, 0xC000000000000001)},
    {"NaN × 0 is the NaN", '*', bits(0x7FFF, 0xC000000000000009), kZero, bits(0x7FFF, 0xC000000000000009)},
    // Encodings the x87 never makes.
    {"an unnormal is an invalid operand", '+', bits(0x3FFF, 0x4000000000000000), kOne, kDefaultNaN},
    {"a pseudo-infinity is an invalid operand", '*', bits(0x7FFF, 0), kOne, kDefaultNaN},
    {"a pseudo-denormal counts as its value", '+', bits(0x0000, 0x8000000000000000), kZero, kMinNormal},
};

// Results are compared as fields because a floating-point == would accept −0 for +0 and would
// reject a NaN even against itself.
TEST(SoftExtendedCases, BinaryOperationsRoundAsTheX87) {
  for (const BinaryCase& c : kBinaryCases) {
    // The expectations sit in a loop, so without this trace a failure would give the bits but not
    // the row they came from.
    SCOPED_TRACE(c.what);
    const ExtendedBits got = apply(c.op, soft(c.a), soft(c.b)).fields();
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run shows
    // every failing case.
    EXPECT_TRUE(same(got, c.expected)) << text(got) << " expected " << text(c.expected);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    // The hardware is held to the expected column and not to the software result. A wrong table
    // entry then fails both checks, while a fault in SoftExtended fails only the first.
    const ExtendedBits x87 = fields_of(apply(c.op, hardware(c.a), hardware(c.b)));
    EXPECT_TRUE(same(x87, c.expected)) << "the x87 gives " << text(x87);
#endif
  }
}

// Runs the table again through the assigning operators, which must leave in the left operand
// exactly the bits that the plain operator returns.
TEST(SoftExtendedCases, CompoundAssignmentIsTheOperation) {
  for (const BinaryCase& c : kBinaryCases) {
    SCOPED_TRACE(c.what);
    // A new left operand for each row, since the assignment overwrites it while the table is
    // const.
    SoftExtended x = soft(c.a);
    switch (c.op) {
      case '+': x += soft(c.b); break;
      case '-': x -= soft(c.b); break;
      case '*': x *= soft(c.b); break;
      default: x /= soft(c.b); break;
    }
    EXPECT_TRUE(same(x.fields(), c.expected)) << text(x);
  }
}

struct UnaryCase {
  const char* what;
  ExtendedBits x, expected;
};

// A root halves the exponent, and an odd exponent leaves a factor √2 in the significand. The
// smallest subnormal is 2^-16445, whose root is √2 × 2^-8223: the exponent field is 16383 − 8223 =
// 0x1FE0 and the significand is that of √2. A subnormal operand has to be normalised before
// halving for this to come out. Of the negative inputs only −0 and a NaN escape the default NaN.
const UnaryCase kSquareRootCases[] = {
    {"√4 = 2", bits(0x4001, 0x8000000000000000), kTwo},
    {"√2 rounds down", kTwo, bits(0x3FFF, 0xB504F333F9DE6484)},
    {"√(4 − 2^-62): just below the midpoint 2 − 2^-64, down", bits(0x4000, 0xFFFFFFFFFFFFFFFF),
     bits(0x3FFF, 0xFFFFFFFFFFFFFFFF)},
    {"√ of the smallest subnormal, 2^-8222.5", kMinSubnormal, bits(0x1FE0, 0xB504F333F9DE6484)},
    {"√ of the largest subnormal", kMaxSubnormal, bits(0x1FFF, 0xFFFFFFFFFFFFFFFF)},
    {"√ of the largest", kMax, bits(0x5FFE, 0xFFFFFFFFFFFFFFFF)},
    {"√+0 = +0", kZero, kZero},
    {"√−0 = −0", kNegativeZero, kNegativeZero},
    {"√∞ = ∞", kInfinity, kInfinity},
    {"√−1 is the default NaN", kMinusOne, kDefaultNaN},
    {"√−smallest subnormal is the default NaN", bits(0x8000, 1), kDefaultNaN},
    {"√−∞ is the default NaN", kMinusInfinity, kDefaultNaN},
    {"√ of a signalling NaN is it quieted", bits(0xFFFF, 0x8000000000000042), bits(0xFFFF, 0xC000000000000042)},
};

TEST(SoftExtendedCases, SquareRoot) {
  for (const UnaryCase& c : kSquareRootCases) {
    SCOPED_TRACE(c.what);
    // The row for the largest subnormal shows the rounding: (1 − 2^-63) × 2^-16382 has a root a
    // hair below (1 − 2^-64) × 2^-8191, which is the all-ones significand at exponent field
    // 0x1FFF.
    const ExtendedBits got = sqrt(soft(c.x)).fields();
    EXPECT_TRUE(same(got, c.expected)) << text(got) << " expected " << text(c.expected);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    const ExtendedBits x87 = fields_of(hw_sqrt(hardware(c.x)));
    EXPECT_TRUE(same(x87, c.expected)) << "the x87 gives " << text(x87);
#endif
  }
}

const UnaryCase kRintCases[] = {
    {"0.5: tie, to +0", bits(0x3FFE, 0x8000000000000000), kZero},
    {"−0.5: tie, to −0", bits(0xBFFE, 0x8000000000000000), kNegativeZero},
    {"1.5: tie, up to 2", bits(0x3FFF, 0xC000000000000000), kTwo},
    {"2.5: tie, down to 2", bits(0x4000, 0xA000000000000000), kTwo},
    {"−2.5: tie, to −2", bits(0xC000, 0xA000000000000000), bits(0xC000, 0x8000000000000000)},
    {"just under 0.5: +0", bits(0x3FFD, 0xFFFFFFFFFFFFFFFF), kZero},
    {"just over 0.5: 1", bits(0x3FFE, 0x8000000000000001), kOne},
    {"−0.3: −0", bits(0xBFFD, 0x9999999999999999), kNegativeZero},
    {"2^62 + 0.5: tie, to the even 2^62", bits(0x403D, 0x8000000000000001), bits(0x403D, 0x8000000000000000)},
    {"2^62 + 1.5: tie, up to 2^62 + 2", bits(0x403D, 0x8000000000000003), bits(0x403D, 0x8000000000000004)},
    {"2^63 − 0.5: tie, up to 2^63", bits(0x403D, 0xFFFFFFFFFFFFFFFF), bits(0x403E, 0x8000000000000000)},
    {"2^63 + 1 is whole already", bits(0x403E, 0x8000000000000001), bits(0x403E, 0x8000000000000001)},
    {"a subnormal: +0", kMaxSubnormal, kZero},
    {"−∞ stays", kMinusInfinity, kMinusInfinity},
    {"a signalling NaN comes out quiet", bits(0x7FFF, 0x8000000000000001), bits(0x7FFF, 0xC000000000000001)},
};

TEST(SoftExtendedCases, RintRoundsToNearestEven) {
  for (const UnaryCase& c : kRintCases) {
    SCOPED_TRACE(c.what);
    // A result of zero keeps the sign of its operand: −0.3 gives −0, not +0, and the comparison of
    // fields sees the difference.
    const ExtendedBits got = rint(soft(c.x)).fields();
    EXPECT_TRUE(same(got, c.expected)) << text(got) << " expected " << text(c.expected);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    const ExtendedBits x87 = fields_of(hw_rint(hardware(c.x)));
    EXPECT_TRUE(same(x87, c.expected)) << "the x87 gives " << text(x87);
#endif
  }
}

// The exact value is x × 2^n; expected is that value after one rounding to the extended format.
struct ScaleCase {
  const char* what;
  ExtendedBits x;
  int n;
  ExtendedBits expected;
};

TEST(SoftExtendedCases, ScaleRoundsOnce) {
  // The last two rows take n to the limits of int. Added to the exponent field 0x3FFF in int
  // arithmetic, the largest n would overflow, so the range has to be settled before or in a wider
  // type. Scaling the smallest subnormal back to 1 needs its single low bit moved up 63 places.
  const ScaleCase cases[] = {
      {"1·2^16383 is the largest power of two", kOne, 16383, bits(0x7FFE, 0x8000000000000000)},
      {"1·2^16384 = ∞", kOne, 16384, kInfinity},
      {"1·2^-16445 is the smallest subnormal", kOne, -16445, kMinSubnormal},
      {"1·2^-16446: tie, to +0", kOne, -16446, kZero},
      {"1.5·2^-16446: up to the smallest subnormal", bits(0x3FFF, 0xC000000000000000), -16446, kMinSubnormal},
      {"the smallest subnormal back up to 1", kMinSubnormal, 16445, kOne},
      {"−1·2^-20000 = −0", kMinusOne, -20000, kNegativeZero},
      {"the largest ·2^-1 is exact", kMax, -1, bits(0x7FFD, 0xFFFFFFFFFFFFFFFF)},
      {"n beyond any range", kOne, std::numeric_limits<int>::max(), kInfinity},
      {"n below any range", kOne, std::numeric_limits<int>::min(), kZero},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ExtendedBits got = scale(soft(c.x), c.n).fields();
    EXPECT_TRUE(same(got, c.expected)) << text(got) << " expected " << text(c.expected);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    const ExtendedBits x87 = fields_of(hw_scale(hardware(c.x), c.n));
    EXPECT_TRUE(same(x87, c.expected)) << "the x87 gives " << text(x87);
#endif
  }
}

// The expected double is kept as raw bits so that the sign of zero and the payload of a NaN can be
// checked.
struct ToDoubleCase {
  const char* what;
  ExtendedBits x;
  std::uint64_t expected;
};

// A normal double keeps 53 of the 64 significand bits, so the low 11 are rounded away: 0x800 is
// one unit and 0x400 the tie. The significand 0x8000000000000C00 is one and a half units above 1,
// and the tie goes to the even fraction 2.
TEST(SoftExtendedCases, ToDoubleRoundsAsTheX87Stores) {
  // Below 2^-1022 the unit stays at 2^-1074 and fewer bits survive, so the rounding place moves up
  // the significand: 0x3BCC is 2^-1075, exactly half a unit. NaN payloads are cut and not rounded:
  // the low 0x801 of the quiet NaN becomes 1 after losing 11 bits.
  const ToDoubleCase cases[] = {
      {"1 + 2^-53: tie, to 1", bits(0x3FFF, 0x8000000000000400), 0x3FF0000000000000},
      {"1 + 2^-52 + 2^-53: tie, up", bits(0x3FFF, 0x8000000000000C00), 0x3FF0000000000002},
      {"just over a tie: up", bits(0x3FFF, 0x8000000000000401), 0x3FF0000000000001},
      {"the largest double", bits(0x43FE, 0xFFFFFFFFFFFFF800), 0x7FEFFFFFFFFFFFFF},
      {"just under half an ulp over it: the largest", bits(0x43FE, 0xFFFFFFFFFFFFFBFF), 0x7FEFFFFFFFFFFFFF},
      {"the largest + half an ulp: tie, up to ∞", bits(0x43FE, 0xFFFFFFFFFFFFFC00), 0x7FF0000000000000},
      {"2^1024 = ∞", bits(0x43FF, 0x8000000000000000), 0x7FF0000000000000},
      {"−(the largest extended) = −∞", bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), 0xFFF0000000000000},
      {"2^-1022, the smallest normal double", bits(0x3C01, 0x8000000000000000), 0x0010000000000000},
      {"2^-1022·(1 − 2^-53): tie, up to the smallest normal", bits(0x3C00, 0xFFFFFFFFFFFFF800), 0x0010000000000000},
      {"2^-1022·(1 − 2^-52) is the largest subnormal", bits(0x3C00, 0xFFFFFFFFFFFFF000), 0x000FFFFFFFFFFFFF},
      {"2^-1074, the smallest subnormal double", bits(0x3BCD, 0x8000000000000000), 0x0000000000000001},
      {"2^-1075: tie, to 0", bits(0x3BCC, 0x8000000000000000), 0x0000000000000000},
      {"just over 2^-1075: up", bits(0x3BCC, 0x8000000000000001), 0x0000000000000001},
      {"1.5·2^-1074: tie, up to 2", bits(0x3BCD, 0xC000000000000000), 0x0000000000000002},
      {"−2^-1076: −0", bits(0xBBCB, 0x8000000000000000), 0x8000000000000000},
      {"an extended subnormal: +0", kMaxSubnormal, 0},
      {"∞", kInfinity, 0x7FF0000000000000},
      {"a quiet NaN keeps the top of its payload", bits(0x7FFF, 0xC000000000000801), 0x7FF8000000000001},
      {"a signalling NaN is quieted", bits(0xFFFF, 0x8000000000000800), 0xFFF8000000000001},
      {"an unnormal stores the default NaN", bits(0x3FFF, 0x4000000000000000), 0xFFF8000000000000},
  };
  for (const ToDoubleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cast to double is the operation under test; bit_cast then exposes its encoding for an
    // integer comparison.
    const std::uint64_t got = std::bit_cast<std::uint64_t>(static_cast<double>(soft(c.x)));
    EXPECT_EQ(got, c.expected);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    EXPECT_EQ(std::bit_cast<std::uint64_t>(hw_to_double(hardware(c.x))), c.expected) << "the x87";
#endif
  }
}

struct ToFloatCase {
  const char* what;
  ExtendedBits x;
  std::uint32_t expected;
};

// A normal float keeps 24 bits, so 40 are dropped and the tie is 0x8000000000. The conversion must
// not pass through double: 0xFFFFFF7FFFFFFFFF would first round up to 0xFFFFFF8000000000, a tie
// for float, and end as ∞ where a single rounding gives the largest float.
TEST(SoftExtendedCases, ToFloatRoundsAsTheX87Stores) {
  // The float subnormals count in units of 2^-149. The row −3·2^-150 is one and a half units, a
  // tie that goes to the even 2, hence 0x80000002. In the NaN row, bit 40 of the significand is
  // the lowest payload bit that survives.
  const ToFloatCase cases[] = {
      {"1 + 2^-24: tie, to 1", bits(0x3FFF, 0x8000008000000000), 0x3F800000},
      {"1 + 2^-23 + 2^-24: tie, up", bits(0x3FFF, 0x8000018000000000), 0x3F800002},
      {"the largest float", bits(0x407E, 0xFFFFFF0000000000), 0x7F7FFFFF},
      {"the largest + half an ulp: ∞", bits(0x407E, 0xFFFFFF8000000000), 0x7F800000},
      {"just under that: the largest", bits(0x407E, 0xFFFFFF7FFFFFFFFF), 0x7F7FFFFF},
      {"2^-126·(1 − 2^-24): tie, up to the smallest normal", bits(0x3F80, 0xFFFFFF0000000000), 0x00800000},
      {"2^-149, the smallest subnormal float", bits(0x3F6A, 0x8000000000000000), 0x00000001},
      {"2^-150: tie, to 0", bits(0x3F69, 0x8000000000000000), 0x00000000},
      {"−3·2^-150: tie, up to −2^-148", bits(0xBF6A, 0xC000000000000000), 0x80000002},
      {"a double's subnormal range is 0 in float", bits(0x3C00, 0xFFFFFFFFFFFFFFFF), 0},
      {"−∞", kMinusInfinity, 0xFF800000},
      {"a NaN keeps the top of its payload, quieted", bits(0x7FFF, 0x8000010000000000), 0x7FC00001},
  };
  for (const ToFloatCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(soft(c.x))), c.expected);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    EXPECT_EQ(std::bit_cast<std::uint32_t>(hw_to_float(hardware(c.x))), c.expected) << "the x87";
#endif
  }
}

// Widening never rounds, since 53 or 24 significant bits fit in 64 and the exponent range is
// larger. Subnormal doubles and floats become normal extended values, so their leading zeros have
// to be shifted out and the exponent lowered to match.
TEST(SoftExtendedCases, FromDoubleAndFloatIsExact) {
  // For the double nearest 0.1, the exponent field 0x3FB means 2^-4, which is 0x3FFB in the
  // extended bias, and the 53-bit significand 0x1999999999999A shifted left by 11 gives
  // 0xCCCCCCCCCCCCD000. The negative subnormal has 52 significant bits topped by 2^-1023, hence
  // exponent 0x3C00 with the sign added.
  const struct {
    std::uint64_t d;
    ExtendedBits expected;
  } doubles[] = {
      {0x3FF0000000000000, kOne},
      {0x8000000000000000, kNegativeZero},
      {0x0000000000000001, bits(0x3BCD, 0x8000000000000000)},
      {0x800FFFFFFFFFFFFF, bits(0xBC00, 0xFFFFFFFFFFFFF000)},
      {0x0010000000000000, bits(0x3C01, 0x8000000000000000)},
      {0x7FEFFFFFFFFFFFFF, bits(0x43FE, 0xFFFFFFFFFFFFF800)},
      {0x3FB999999999999A, bits(0x3FFB, 0xCCCCCCCCCCCCD000)},
      {0xFFF0000000000000, kMinusInfinity},
      {0x7FF8000000000000, bits(0x7FFF, 0xC000000000000000)},
      {0x7FF0000000000001, bits(0x7FFF, 0xC000000000000800)},  // signalling: quieted
  };
  for (const auto& c : doubles) {
    // Building the operand from its bits gives the exact encoding wanted, such as −0 or a NaN with
    // a chosen payload.
    const double d = std::bit_cast<double>(c.d);
    SCOPED_TRACE(d);
    EXPECT_TRUE(same(SoftExtended(d).fields(), c.expected)) << text(SoftExtended(d));
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    EXPECT_TRUE(same(fields_of(hw_from_double(d)), c.expected)) << "the x87";
#endif
  }
  // The same path with a shift of 40: 0x3D4CCCCD has exponent 2^-5, field 0x3FFA, and its
  // significand 0xCCCCCD moves to the top of the 64 bits. The payload bit of the signalling NaN
  // moves from bit 0 to bit 40, and the quiet bit is added.
  const struct {
    std::uint32_t f;
    ExtendedBits expected;
  } floats[] = {
      {0x3F800000, kOne},
      {0x80000000, kNegativeZero},
      {0x00000001, bits(0x3F6A, 0x8000000000000000)},
      {0x007FFFFF, bits(0x3F80, 0xFFFFFE0000000000)},
      {0x7F7FFFFF, bits(0x407E, 0xFFFFFF0000000000)},
      {0x3D4CCCCD, bits(0x3FFA, 0xCCCCCD0000000000)},
      {0x7F800000, kInfinity},
      {0x7F800001, bits(0x7FFF, 0xC000010000000000)},
  };
  for (const auto& c : floats) {
    const float f = std::bit_cast<float>(c.f);
    SCOPED_TRACE(f);
    EXPECT_TRUE(same(SoftExtended(f).fields(), c.expected)) << text(SoftExtended(f));
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    EXPECT_TRUE(same(fields_of(hw_from_float(f)), c.expected)) << "the x87";
#endif
  }
}

// The exponent field is 16383 plus the position of the top set bit, and the magnitude is shifted
// until that bit is bit 63. Every integer of up to 64 bits therefore enters without rounding.
TEST(SoftExtendedCases, FromIntegersIsExact) {
  EXPECT_TRUE(same(SoftExtended(0).fields(), kZero));
  EXPECT_TRUE(same(SoftExtended(-1).fields(), kMinusOne));
  // The magnitude 2^63 is one more than the largest int64, so negating the value in its own signed
  // type would overflow.
  EXPECT_TRUE(same(SoftExtended(std::numeric_limits<std::int64_t>::min()).fields(), bits(0xC03E, 0x8000000000000000)));
  EXPECT_TRUE(same(SoftExtended(std::numeric_limits<std::int64_t>::max()).fields(), bits(0x403D, 0xFFFFFFFFFFFFFFFE)));
  // All 64 significand bits are in use. Read as a signed integer, the same bits would be −1.
  EXPECT_TRUE(same(SoftExtended(std::numeric_limits<std::uint64_t>::max()).fields(), bits(0x403E, 0xFFFFFFFFFFFFFFFF)));
  EXPECT_TRUE(same(SoftExtended(std::numeric_limits<std::int32_t>::min()).fields(), bits(0xC01E, 0x8000000000000000)));
  EXPECT_TRUE(same(SoftExtended(std::numeric_limits<std::int16_t>::min()).fields(), bits(0xC00E, 0x8000000000000000)));
  // The top bit of 255 is bit 7, which gives 16383 + 7 = 0x4006, and its eight ones fill the top
  // byte.
  EXPECT_TRUE(same(SoftExtended(std::uint8_t{255}).fields(), bits(0x4006, 0xFF00000000000000)));
  EXPECT_TRUE(same(SoftExtended(std::int16_t{-12}).fields(), bits(0xC002, 0xC000000000000000)));
}

// Conversion drops the fraction towards zero, unlike rint, which goes to nearest even.
TEST(SoftExtendedCases, ToIntegersTruncates) {
  EXPECT_EQ(static_cast<std::int32_t>(soft(bits(0x3FFF, 0xC000000000000000))), 1);     // 1.5
  EXPECT_EQ(static_cast<std::int32_t>(soft(bits(0xBFFF, 0xC000000000000000))), -1);    // −1.5
  EXPECT_EQ(static_cast<std::int16_t>(soft(bits(0x3FFE, 0xFFFFFFFFFFFFFFFF))), 0);     // 1 − 2^-64
  EXPECT_EQ(static_cast<std::int16_t>(soft(bits(0xC00E, 0x8000000000000000))), -32768);
  // Rounding to nearest would give 2^31, which does not fit; truncation keeps the value in range.
  EXPECT_EQ(static_cast<std::int32_t>(soft(bits(0x401D, 0xFFFFFFFFFFFFFFFF))), 2147483647);  // 2^31 − 2^-33
  // The range is judged after truncation: the operand lies below the smallest int32, but without
  // its fraction it is that value. The expected number is written as a difference because
  // 2147483648 does not fit in int.
  EXPECT_EQ(static_cast<std::int32_t>(soft(bits(0xC01E, 0x8000000080000000))), -2147483647 - 1);  // −2^31 − 0.5
  EXPECT_EQ(static_cast<std::int64_t>(soft(bits(0xC03E, 0x8000000000000000))), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(static_cast<std::int64_t>(soft(bits(0x403D, 0xFFFFFFFFFFFFFFFF))), std::numeric_limits<std::int64_t>::max());
  // The value exceeds the int64 range, so the unsigned conversion cannot simply go through the
  // signed one.
  EXPECT_EQ(static_cast<std::uint64_t>(soft(bits(0x403E, 0xFFFFFFFFFFFFFFFF))), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(static_cast<std::uint16_t>(soft(bits(0x400E, 0xFFFF000000000000))), 65535);
  EXPECT_EQ(static_cast<std::int64_t>(soft(kMinSubnormal)), 0);
  // Conversion to bool asks whether the value differs from zero and does not truncate first: the
  // smallest subnormal is true although it converts to the integer 0.
  EXPECT_TRUE(static_cast<bool>(soft(kMinSubnormal)));
  EXPECT_FALSE(static_cast<bool>(soft(kNegativeZero)));
}

TEST(SoftExtendedCases, ComparisonsOrderSignedZerosAndLeaveNaNUnordered) {
  // Pairs in increasing order; each is below every later one, unless equal.
  const ExtendedBits ascending[] = {
      kMinusInfinity, bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), kMinusOne, bits(0xBFFE, 0xFFFFFFFFFFFFFFFF), bits(0x8001, 0x8000000000000000),
      bits(0x8000, 0x7FFFFFFFFFFFFFFF), bits(0x8000, 1), kNegativeZero, kZero, kMinSubnormal, kMaxSubnormal, kMinNormal,
      kOne, bits(0x3FFF, 0x8000000000000001), kTwo, kMax, kInfinity,
  };
  // The two zeros are neighbours in the list with different bits, yet they must compare equal.
  const auto is_zero = [](ExtendedBits b) { return same(b, kZero) || same(b, kNegativeZero); };
  for (const ExtendedBits& a : ascending) {
    for (const ExtendedBits& b : ascending) {
      // Address order stands in for numeric order, so both loops must bind references into the
      // same array; copies would make the addresses meaningless. A new value has to be inserted at
      // its sorted place.
      const bool a_first = &a < &b, equal = &a == &b || (is_zero(a) && is_zero(b));
      // The masks read consistently as one bit per relation, from the lowest: <, <=, >, >=, ==,
      // !=. Equal values set <=, >= and ==, giving 0b011010; a smaller left side sets <, <= and
      // !=, giving 0b100011. Equality is tested first because −0 also precedes +0 by address.
      const unsigned expected = equal ? 0b011010 : a_first ? 0b100011 : 0b101100;
      SCOPED_TRACE(text(a) + " vs " + text(b));
      EXPECT_EQ(soft_compare(soft(a), soft(b)), expected);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
      EXPECT_EQ(hw_compare(hardware(a), hardware(b)), expected) << "the x87";
#endif
    }
    // Against a quiet NaN, a signalling NaN or an unnormal only != holds, on either side and even
    // for the infinities, so the mask is the top bit alone.
    for (const ExtendedBits nan : {kDefaultNaN, bits(0x7FFF, 0x8000000000000001), bits(0x3FFF, 0x4000000000000000)}) {
      EXPECT_EQ(soft_compare(soft(a), soft(nan)), 0b100000u) << text(a) << " vs " << text(nan);
      EXPECT_EQ(soft_compare(soft(nan), soft(a)), 0b100000u) << text(nan) << " vs " << text(a);
    }
  }
}

// In each row exactly one of nan, inf and finite is true; the sign is independent of them and is
// set for the default NaN.
TEST(SoftExtendedCases, ClassifiesAsTheX87) {
  // The exponent alone does not decide the class. An unnormal has an ordinary exponent but a clear
  // integer bit, and a pseudo-infinity has the top exponent with a zero significand; both count as
  // NaN here, so isnan has to look at the integer bit.
  const struct {
    ExtendedBits x;
    bool nan, inf, finite, negative;
  } cases[] = {
      {kNegativeZero, false, false, true, true},
      {kMinSubnormal, false, false, true, false},
      {kMax, false, false, true, false},
      {kMinusInfinity, false, true, false, true},
      {kDefaultNaN, true, false, false, true},
      {bits(0x7FFF, 0x8000000000000001), true, false, false, false},  // signalling
      {bits(0x3FFF, 0x4000000000000000), true, false, false, false},  // unnormal: unordered
      {bits(0x7FFF, 0), true, false, false, false},                   // pseudo-infinity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text(c.x));
    const SoftExtended x = soft(c.x);
    EXPECT_EQ(isnan(x), c.nan);
    EXPECT_EQ(isinf(x), c.inf);
    EXPECT_EQ(isfinite(x), c.finite);
    EXPECT_EQ(signbit(x), c.negative);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
    const long double h = hardware(c.x);
    EXPECT_EQ(__builtin_isnan(h) != 0, c.nan) << "the x87";
    EXPECT_EQ(__builtin_isinf(h) != 0, c.inf) << "the x87";
    EXPECT_EQ(__builtin_isfinite(h) != 0, c.finite) << "the x87";
#endif
  }
  // fabs and unary minus change the sign bit and nothing else, so a signalling NaN stays
  // signalling when negated. Negation cannot be done as 0 − x either, since 0 − 0 is +0 and −0 is
  // expected.
  EXPECT_TRUE(same(fabs(soft(kDefaultNaN)).fields(), bits(0x7FFF, 0xC000000000000000)));
  EXPECT_TRUE(same((-soft(bits(0x7FFF, 0x8000000000000001))).fields(), bits(0xFFFF, 0x8000000000000001)));
  EXPECT_TRUE(same((-soft(kZero)).fields(), kNegativeZero));
}

#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
TEST(SoftExtendedCases, LimitsAreTheLongDoubles) {
  using Soft = std::numeric_limits<SoftExtended>;
  using Hard = std::numeric_limits<long double>;
  // The first element names std::pair and fixes the type of the list; the braced pairs after it
  // convert to that type. Comparing fields lets the two NaN limits be checked along with the
  // numbers.
  for (const auto& [soft_value, hard_value] :
       {std::pair{Soft::min(), Hard::min()}, {Soft::lowest(), Hard::lowest()}, {Soft::max(), Hard::max()},
        {Soft::epsilon(), Hard::epsilon()}, {Soft::round_error(), Hard::round_error()},
        {Soft::infinity(), Hard::infinity()}, {Soft::quiet_NaN(), Hard::quiet_NaN()},
        {Soft::signaling_NaN(), Hard::signaling_NaN()}, {Soft::denorm_min(), Hard::denorm_min()}})
    EXPECT_TRUE(same(soft_value.fields(), fields_of(hard_value))) << text(soft_value);
  EXPECT_EQ(Soft::digits, Hard::digits);
  // numeric_limits counts binary exponents one higher than the leading bit: the smallest normal is
  // 2^-16382, so min_exponent is −16381.
  EXPECT_EQ(Soft::min_exponent, Hard::min_exponent);
  EXPECT_EQ(Soft::max_exponent, Hard::max_exponent);
  EXPECT_EQ(Soft::min_exponent10, Hard::min_exponent10);
  EXPECT_EQ(Soft::max_exponent10, Hard::max_exponent10);
  EXPECT_EQ(Soft::digits10, Hard::digits10);
  EXPECT_EQ(Soft::max_digits10, Hard::max_digits10);
}
#endif

// A long double literal with at most 64 significant bits enters exactly, at
// compile time, on every machine.
static_assert(same(SoftExtended(0x1.71547652b82fe178p0L).fields(), bits(0x3FFF, 0xB8AA3B295C17F0BC)));
// 10^12 is 0xE8D4A51000, a 40-bit integer with its top bit at 39, hence exponent 0x3FFF + 39 =
// 0x4026 and the digits moved to the top.
static_assert(same(SoftExtended(1e12L).fields(), bits(0x4026, 0xE8D4A51000000000)));
static_assert(same(SoftExtended(-2147483648.0L).fields(), bits(0xC01E, 0x8000000000000000)));
// This literal lies below the normal range, so the compile-time path is also tried on a subnormal.
static_assert(same(SoftExtended(0x1p-16445L).fields(), kMinSubnormal));

// The high word holds the sign, the 15-bit exponent and the top 48 fraction bits, and the low word
// the other 64. Extended keeps 63 of those 112 fraction bits, so the low 49 are rounded away: in
// low, 0x0002000000000000 is one unit and 0x0001000000000000 the tie.
TEST(SoftExtendedCases, FromQuadrupleRoundsOnce) {
  // Both formats share the bias and the subnormal scale, so subnormals line up without a change of
  // exponent: the top fraction bit is worth 2^-16383 in each and lands on bit 62. The row just
  // below 2^-16382 rounds up through all its ones into the integer bit, which makes it the
  // smallest normal.
  const struct {
    const char* what;
    std::uint64_t high, low;
    ExtendedBits expected;
  } cases[] = {
      {"1", 0x3FFF000000000000, 0, kOne},
      {"1 + 2^-64: tie, to 1", 0x3FFF000000000000, 0x0001000000000000, kOne},
      {"1 + 2^-64 + 2^-112: up", 0x3FFF000000000000, 0x0001000000000001, bits(0x3FFF, 0x8000000000000001)},
      {"1 + 3·2^-64: tie, up to even", 0x3FFF000000000000, 0x0003000000000000, bits(0x3FFF, 0x8000000000000002)},
      {"the largest quadruple rounds up to ∞", 0x7FFEFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, kInfinity},
      {"2^-16445 is the smallest extended subnormal", 0, 0x0002000000000000, kMinSubnormal},
      {"1.5·2^-16445: tie, up to 2", 0, 0x0003000000000000, bits(0x0000, 2)},
      {"2^-16446: tie, to 0", 0x8000000000000000, 0x0001000000000000, kNegativeZero},
      {"a quadruple subnormal with its top fraction bit", 0x0000800000000000, 0, bits(0x0000, 0x4000000000000000)},
      {"just below 2^-16382: rounds up to the smallest normal", 0x0000FFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, kMinNormal},
      {"−∞", 0xFFFF000000000000, 0, kMinusInfinity},
      {"a signalling NaN: quieted, the top of its payload kept", 0x7FFF000000000000, 0x0002000000000000,
       bits(0x7FFF, 0xC000000000000001)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SoftExtended x = SoftExtended::from_quad(c.high, c.low);
    EXPECT_TRUE(same(x.fields(), c.expected)) << text(x);
  }
}

// A quadruple has 113 significant bits and the same exponent range, so each value here survives
// the trip out and back. The NaN in the list is quiet on purpose of the comparison: a signalling
// one would return quieted by from_quad.
TEST(SoftExtendedCases, ToQuadrupleIsExact) {
  for (const ExtendedBits b : {kOne, kMinSubnormal, kMaxSubnormal, kMinNormal, kMax, kMinusInfinity,
                               bits(0xBFFF, 0xC000000000000001), bits(0x7FFF, 0xC000000000000001)}) {
    std::uint64_t high, low;
    soft(b).to_quad(high, low);
    EXPECT_TRUE(same(SoftExtended::from_quad(high, low).fields(), b)) << text(b);
  }
  // The round trip alone would also pass if both directions made the same mistake, so one value is
  // checked against its absolute layout: 2^-16445 is 2^49 units of the quadruple's smallest
  // subnormal, 2^-16494.
  std::uint64_t high, low;
  soft(kMinSubnormal).to_quad(high, low);
  EXPECT_EQ(high, 0u);
  EXPECT_EQ(low, 0x0002000000000000u);
}

// The program's expressions read as they do with the hardware type: mixed
// operands of double, float and int, and comparisons with them.
TEST(SoftExtendedCases, MixedOperandsConvertExactly) {
  // None of these decimal values is exact in binary, so the operands carry long fractions and the
  // results depend on the low bits of the significand.
  const double a = 0.1, b = 3.7, c = -1e-3;
  const float f = 0.721347f;
  // One SoftExtended operand is enough to widen the other, so the product is rounded to 64 bits.
  // Computed as a * b in double, it would already have lost bits before the conversion.
  const SoftExtended soft_result = SoftExtended(a) * b + c;
  // The integer and, in the next statement, the double stand on the left, so the operators must
  // convert either side.
  const SoftExtended soft_inverse = 1 / sqrt(SoftExtended(b));
  const SoftExtended soft_mixed = SoftExtended(f) * 2 - a / SoftExtended(7);
  EXPECT_TRUE(SoftExtended(a) == a);
  EXPECT_TRUE(SoftExtended(f) < 1);
  EXPECT_TRUE(soft_result > 0.0);
  // The inverse root of 3.7 is about 0.52, so its negative lies below −0.5.
  EXPECT_TRUE(-soft_inverse <= -0.5f);
#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE
  // The same expressions step by step, in the same order, since each step rounds and another
  // grouping could end in other bits.
  const long double hw_result = hw_add(hw_mul(a, b), c);
  const long double hw_inverse = hw_div(1, hw_sqrt(b));
  const long double hw_mixed = hw_sub(hw_mul(f, 2), hw_div(a, 7));
  EXPECT_TRUE(same(soft_result.fields(), fields_of(hw_result)));
  EXPECT_TRUE(same(soft_inverse.fields(), fields_of(hw_inverse)));
  EXPECT_TRUE(same(soft_mixed.fields(), fields_of(hw_mixed)));
  EXPECT_EQ(static_cast<double>(soft_result), static_cast<double>(hw_result));
#endif
}

TEST(SoftExtendedCases, WritesAsALongDouble) {
  std::ostringstream out;
  // The three values print exactly under the stream's default format, so the text has no rounding
  // in it; the infinity checks that a special value is written as a word and not as digits.
  out << SoftExtended(1.5) << ' ' << -SoftExtended(0.25f) << ' ' << soft(kInfinity);
  EXPECT_EQ(out.str(), "1.5 -0.25 inf");
}

}  // namespace
}  // namespace arith::test
