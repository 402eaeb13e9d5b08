// SoftExtended against the x87, bit for bit: every pair of a grid of boundary
// values, then random operands drawn to reach the hard cases (near-equal
// exponents, long runs of ones and zeros, short significands that make exact
// results and ties, results at the subnormal and overflow boundaries).
//
// The random part does SOFT_EXTENDED_OPERATIONS operations of each kind
// (default 2 000 000; a long run sets, say, 100000000) from the seed
// SOFT_EXTENDED_SEED (default 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arith/soft_extended.h"
#include "arith/test/soft_extended_support.h"

namespace arith::test {
namespace {

#ifdef SOFT_EXTENDED_HARDWARE_REFERENCE

// A typical check takes one set of operand fields, builds a SoftExtended with soft() and a long
// double with hardware() from the same bits, applies the operation on both sides and hands the
// verdict to a Tally, which fails the test when it goes out of scope. The grid test walks
// boundary_values(); the random tests draw from the fixture's OperandSource, so their operands
// depend on the seed and on the order of the draws. Floating results are compared by bits, since
// == would take -0 for 0 and reject two identical NaNs; only the quadruple test is looser about
// NaNs. Without an x87, a single skipped test stands in.
std::uint64_t environment_number(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  // An unset and an empty variable both give the fallback. Text without a leading number parses as
  // 0, which for the operation count means that the random loops do nothing.
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Counts the operations of one kind and reports the first few mismatches.
class Tally {
 public:
  explicit Tally(std::string kind) : kind_(std::move(kind)) {}
  // The verdict comes at the end of the scope, so a Tally declared inside a loop reports once per
  // kind, while two in one test body report when it ends, the later one first.
  ~Tally() {
    EXPECT_EQ(mismatches_, 0u) << kind_ << ": mismatches in " << count_ << " operations";
    std::printf("%-12s %12llu operations, %llu mismatches\n", kind_.c_str(), static_cast<unsigned long long>(count_),
                static_cast<unsigned long long>(mismatches_));
  }
  // describe runs only for the first ten mismatches, and before check returns. Callers can
  // therefore capture their locals by reference, and the text of a passing operation is never
  // built.
  void check(bool ok, const std::function<std::string()>& describe) {
    ++count_;
    if (ok) return;
    if (++mismatches_ <= 10) ADD_FAILURE() << kind_ << ": " << describe();
  }

 private:
  std::string kind_;
  std::uint64_t count_ = 0, mismatches_ = 0;
};

// Operands that reach the hard cases far more often than uniform bits would.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

  // A number from 0 to n - 1. n must not be 0, as the remainder would be undefined.
  std::uint64_t below(std::uint64_t n) { return rng_() % n; }
  std::uint64_t bits64() { return rng_(); }

  // A significand with its integer bit.
  std::uint64_t significand() {
    std::uint64_t s;
    switch (below(6)) {
      case 0: s = rng_(); break;
      case 1: s = runs(); break;
      case 2: {  // a short significand: exact results and ties
        const unsigned k = 1 + static_cast<unsigned>(below(40));
        // The odd low k bits of the draw move to the top and zeros fill the rest. With k = 3 only
        // bits 63 to 61 can be set, so a product of two such values needs at most 6 bits and is
        // exact.
        s = (rng_() | 1) << (64 - k);
        break;
      }
      case 3: s = ~std::uint64_t{0} << below(64); break;  // ones, then zeros
      case 4: s = below(2) ? below(4) : std::uint64_t{1} << below(63); break;  // 2^63 and a little
      default: s = ~std::uint64_t{0} - below(16); break;
    }
    // Rounding to double drops the low 11 bits of the 64, so bit 10 is the half and bit 11 the
    // last one kept. Flipping one of bits 0 to 11 makes or breaks a tie, or changes which
    // neighbour is the even one.
    if (below(4) == 0) s ^= std::uint64_t{1} << below(12);  // just off a tie
    // Sets the integer bit whatever the case above produced: a shifted-out or zero pattern still
    // becomes a normal significand.
    return s | (std::uint64_t{1} << 63);
  }
  // Alternating runs of ones and zeros from bit 63 down, beginning with ones. The longest run is
  // drawn once per call, so some results are finely mixed (a limit of 1 gives 1010...) and others
  // have runs of up to 40 bits.
  std::uint64_t runs() {
    std::uint64_t s = 0;
    bool one = true;
    const unsigned longest = 1 + static_cast<unsigned>(below(40));
    for (int position = 63; position >= 0;) {
      const int length = 1 + static_cast<int>(below(longest));
      for (int i = 0; i < length && position >= 0; ++i, --position)
        if (one) s |= std::uint64_t{1} << position;
      one = !one;
    }
    return s;
  }
  // A field of a normal number, never 0 or 0x7FFF: anywhere in the range, within 70 of the bias
  // (values around 1), among the 70 lowest, or among the 70 highest. 70 is a little more than the
  // 64 bits of a significand, so shifts right across it occur.
  int exponent_field() {
    switch (below(4)) {
      case 0: return 1 + static_cast<int>(below(0x7FFE));
      case 1: return kExponentBias - 70 + static_cast<int>(below(141));
      case 2: return 1 + static_cast<int>(below(70));
      default: return 0x7FFE - static_cast<int>(below(70));
    }
  }
  std::uint16_t sign() { return below(2) ? 0x8000 : 0; }

  // Of 64 draws, on average one is a zero, one an infinity, one a NaN, five are subnormal and the
  // other 56 normal.
  ExtendedBits any() {
    const std::uint64_t r = below(64);
    if (r == 0) return bits(sign(), 0);
    if (r == 1) return bits(sign() | 0x7FFF, 0x8000000000000000);
    if (r == 2) {  // a NaN, quiet or signalling
      // Bits 0 to 61, never all zero. Without the forced low bit, a signalling NaN with an empty
      // payload would be the encoding of infinity.
      const std::uint64_t payload = (rng_() >> 2) | 1;
      return bits(sign() | 0x7FFF, 0x8000000000000000 | (below(2) ? 0x4000000000000000 : 0) | payload);
    }
    // Shifting by 1 to 63 clears the integer bit, as field 0 requires, but leaves at least the
    // lowest bit set, so this is never a zero.
    if (r < 8) return bits(sign(), significand() >> (1 + below(63)));  // subnormal
    return bits(sign() | exponent_field(), significand());
  }
  // Keeps a computed field within the normal numbers. The targets in pair() can fall outside when
  // a's exponent is extreme or a is a zero, an infinity or a NaN.
  static int clamp_field(long field) { return field < 1 ? 1 : field > 0x7FFE ? 0x7FFE : static_cast<int>(field); }

  // A pair with related exponents.
  std::pair<ExtendedBits, ExtendedBits> pair() {
    const ExtendedBits a = any();
    const long fa = a.sign_exponent & 0x7FFF;
    // The cases below are solved for b's field: a product has about the field fa + fb - bias, a
    // quotient fa - fb + bias, give or take one for normalisation.
    const long offset = static_cast<long>(below(141)) - 70;
    long fb;
    switch (below(9)) {
      case 0: return {a, any()};
      case 1: {  // the same exponent, the significand a little off: cancellation
        // Moves the significand by -2 to +2. If that crosses the integer bit, as
        // 0x8000000000000000 - 1 does, a's own significand is used, so the encoding stays of the
        // same class.
        const std::uint64_t s = a.significand + below(5) - 2;
        return {a, bits(sign() | a.sign_exponent, (s >> 63) == (a.significand >> 63) ? s : a.significand)};
      }
      case 2: fb = fa + static_cast<long>(below(7)) - 3; break;
      // b lies 62 to 67 binades below a, where its leading bit falls around the end of a's 64-bit
      // significand and decides the rounding of a sum.
      case 3: fb = fa - 62 - static_cast<long>(below(6)); break;
      case 4: fb = fa - 126 - static_cast<long>(below(6)); break;
      // Makes the product's field about offset, from -70 to 70. At 0 and below the result is
      // subnormal, or shifted away entirely.
      case 5: fb = kExponentBias - fa + offset; break;  // product near 2^-16382
      // Makes the quotient's field about 70 - below(80), so from 70 down to -9.
      case 6: fb = fa + kExponentBias - 70 + static_cast<long>(below(80)); break;  // quotient near it
      // Makes the product's field 0x7FFB to 0x7FFE before normalisation; a carry out of the
      // significands can take the last one to infinity.
      case 7: fb = 0x7FFE + kExponentBias - fa - static_cast<long>(below(4)); break;  // product near overflow
      default: fb = fa - 0x7FFE + kExponentBias + static_cast<long>(below(4)); break;  // quotient near it
    }
    return {a, bits(sign() | clamp_field(fb), significand())};
  }

 private:
  // The one source of randomness. An extra draw anywhere changes every operand after it for the
  // same seed.
  std::mt19937_64 rng_;
};

// Compares sign, exponent and significand, so a NaN must match in payload and sign too.
bool same_result(SoftExtended s, long double h) { return same(s.fields(), fields_of(h)); }
std::string show(SoftExtended s, long double h) { return "soft " + text(s) + ", x87 " + text(fields_of(h)); }

using SoftBinary = SoftExtended (*)(SoftExtended, SoftExtended);
using HardBinary = long double (*)(long double, long double);
struct BinaryKind {
  const char* name;
  SoftBinary soft_op;
  HardBinary hard_op;
};
const BinaryKind kBinaryKinds[] = {
    {"add", [](SoftExtended a, SoftExtended b) { return a + b; }, hw_add},
    {"subtract", [](SoftExtended a, SoftExtended b) { return a - b; }, hw_sub},
    {"multiply", [](SoftExtended a, SoftExtended b) { return a * b; }, hw_mul},
    {"divide", [](SoftExtended a, SoftExtended b) { return a / b; }, hw_div},
};

// Both operations start from the same fields, and the operands go in the same order, which matters
// for subtraction, division and the choice between two NaNs.
void check_binary(Tally& tally, const BinaryKind& kind, ExtendedBits a, ExtendedBits b) {
  const SoftExtended s = kind.soft_op(soft(a), soft(b));
  const long double h = kind.hard_op(hardware(a), hardware(b));
  tally.check(same_result(s, h), [&] { return text(a) + " " + kind.name + " " + text(b) + ": " + show(s, h); });
}

// The grid: every exponent field and significand that sits on a boundary,
// with both signs, the encodings the x87 never makes included.
std::vector<ExtendedBits> boundary_values() {
  // 0x3FFF is the bias, the field of 1. 0x3FBF is 2^-64 and 0x403E is 2^63, just past either end
  // of what a 64-bit significand reaches from 1.
  const std::uint16_t fields[] = {0, 1, 2, 0x3FBF, 0x3FFE, 0x3FFF, 0x4000, 0x403E, 0x7FFD, 0x7FFE, 0x7FFF};
  // 0x8000000000000400 is a tie when rounded to double, and 0xFFFFFFFFFFFFF800 is 53 ones, the
  // largest significand a double holds. Those below 0x8000000000000000 lack the integer bit, which
  // is proper only with field 0.
  const std::uint64_t significands[] = {0,
                                        1,
                                        2,
                                        0x4000000000000000,
                                        0x7FFFFFFFFFFFFFFF,
                                        0x8000000000000000,
                                        0x8000000000000001,
                                        0x8000000000000400,
                                        0xC000000000000000,
                                        0xC000000000000001,
                                        0xAAAAAAAAAAAAAAAB,
                                        0xFFFFFFFFFFFFF800,
                                        0xFFFFFFFFFFFFFFFE,
                                        0xFFFFFFFFFFFFFFFF};
  std::vector<ExtendedBits> values;
  // 2 signs, 11 fields and 14 significands make 308 values, hence 94864 pairs for each kind. An
  // added entry lengthens the grid quadratically.
  for (const std::uint16_t sign : {0, 0x8000})
    for (const std::uint16_t field : fields)
      for (const std::uint64_t s : significands) values.push_back(bits(sign | field, s));
  return values;
}

TEST(SoftExtendedAgainstX87, EveryPairOfBoundaryValues) {
  const std::vector<ExtendedBits> values = boundary_values();
  for (const BinaryKind& kind : kBinaryKinds) {
    Tally tally(std::string("grid ") + kind.name);
    for (const ExtendedBits a : values)
      for (const ExtendedBits b : values) check_binary(tally, kind, a, b);
  }
  Tally compare("grid compare");
  for (const ExtendedBits a : values) {
    for (const ExtendedBits b : values) {
      // A pseudo-denormal compares by its fields, not as the x87 does.
      if ((a.sign_exponent & 0x7FFF) == 0 && (a.significand >> 63)) continue;
      if ((b.sign_exponent & 0x7FFF) == 0 && (b.significand >> 63)) continue;
      // Each mask holds all six comparisons. Equal values give 26 (<=, >=, ==), a smaller a gives
      // 35 (<, <=, !=), and a NaN on either side gives 32, as only != holds.
      const unsigned s = soft_compare(soft(a), soft(b)), h = hw_compare(hardware(a), hardware(b));
      compare.check(s == h, [&] { return text(a) + " vs " + text(b) + ": " + std::to_string(s) + " x87 " + std::to_string(h); });
    }
  }
  Tally unary("grid unary");
  for (const ExtendedBits a : values) {
    const SoftExtended x = soft(a);
    const long double h = hardware(a);
    unary.check(same_result(sqrt(x), hw_sqrt(h)), [&] { return "sqrt " + text(a) + ": " + show(sqrt(x), hw_sqrt(h)); });
    unary.check(same_result(rint(x), hw_rint(h)), [&] { return "rint " + text(a) + ": " + show(rint(x), hw_rint(h)); });
    unary.check(std::bit_cast<std::uint64_t>(static_cast<double>(x)) == std::bit_cast<std::uint64_t>(hw_to_double(h)),
                [&] { return "to double " + text(a); });
    unary.check(std::bit_cast<std::uint32_t>(static_cast<float>(x)) == std::bit_cast<std::uint32_t>(hw_to_float(h)),
                [&] { return "to float " + text(a); });
    // For 1, -16445 gives the smallest subnormal and -16446 half of it, a tie that rounds to 0;
    // 16383 gives the top binade and 16384 infinity.
    for (const int n : {-16446, -16445, -64, -1, 1, 64, 16383, 16384}) {
      unary.check(same_result(scale(x, n), hw_scale(h, n)),
                  [&] { return "scale " + text(a) + " by " + std::to_string(n) + ": " + show(scale(x, n), hw_scale(h, n)); });
    }
  }
}

class SoftExtendedRandom : public ::testing::Test {
 protected:
  const std::uint64_t operations = environment_number("SOFT_EXTENDED_OPERATIONS", 2000000);
  // Google Test builds a new fixture for each test, so each one starts again from the seed and
  // draws the same operands whether it runs alone or with the others.
  OperandSource source{environment_number("SOFT_EXTENDED_SEED", 1)};
};

TEST_F(SoftExtendedRandom, Arithmetic) {
  for (const BinaryKind& kind : kBinaryKinds) {
    Tally tally(kind.name);
    for (std::uint64_t i = 0; i < operations; ++i) {
      const auto [a, b] = source.pair();
      check_binary(tally, kind, a, b);
    }
  }
}

TEST_F(SoftExtendedRandom, Comparisons) {
  Tally tally("compare");
  for (std::uint64_t i = 0; i < operations; ++i) {
    const auto [a, b] = source.pair();
    const unsigned s = soft_compare(soft(a), soft(b)), h = hw_compare(hardware(a), hardware(b));
    tally.check(s == h, [&] { return text(a) + " vs " + text(b); });
  }
}

TEST_F(SoftExtendedRandom, SquareRoot) {
  Tally tally("sqrt");
  for (std::uint64_t i = 0; i < operations; ++i) {
    ExtendedBits a = source.any();
    if (source.below(3) == 0) {
      // A perfect square, or one off it, in any binade.
      const std::uint64_t root = source.bits64() >> (32 + source.below(32)) | 1;
      std::uint64_t square = root * root + source.below(3) - 1;
      // Root 1 less one gives 0, for which countl_zero would be 64 and the shift below undefined.
      if (square == 0) square = 1;
      // Brings the leading one to bit 63: 9 becomes 0x9000000000000000. With an odd exponent this
      // is 9 times an even power of two and has an exact root; with an even one it is twice such a
      // square.
      square <<= std::countl_zero(square);
      a = bits(static_cast<std::uint16_t>(source.exponent_field()), square);
    }
    const SoftExtended s = sqrt(soft(a));
    const long double h = hw_sqrt(hardware(a));
    tally.check(same_result(s, h), [&] { return "sqrt " + text(a) + ": " + show(s, h); });
  }
}

TEST_F(SoftExtendedRandom, RintAndScale) {
  Tally rint_tally("rint");
  for (std::uint64_t i = 0; i < operations; ++i) {
    ExtendedBits a = source.any();
    // Puts half of the operands at exponents -2 to 65, from values that round to 0 or 1 up past
    // 2^63, where no fraction bits remain. The significand stays, so one from a zero or subnormal
    // now lacks its integer bit.
    if (source.below(2)) a.sign_exponent = (a.sign_exponent & 0x8000) | (kExponentBias - 2 + source.below(68));
    const SoftExtended s = rint(soft(a));
    const long double h = hw_rint(hardware(a));
    rint_tally.check(same_result(s, h), [&] { return "rint " + text(a) + ": " + show(s, h); });
  }
  Tally scale_tally("scale");
  for (std::uint64_t i = 0; i < operations; ++i) {
    const ExtendedBits a = source.any();
    const int field = a.sign_exponent & 0x7FFF;
    int n;
    switch (source.below(4)) {
      // The format spans 2^-16445 to just under 2^16384, so a range of 33000 either way can carry
      // even the smallest value past the top and the largest down to 0.
      case 0: n = static_cast<int>(source.below(66000)) - 33000; break;
      case 1: n = static_cast<int>(source.below(201)) - 100; break;
      // Takes a normal value to field 1 - k, k from 0 to 69, which shifts its significand right by
      // k. At k = 64 only a rounding to the smallest subnormal can be left; from 65 on the result
      // is 0.
      case 2: n = 1 - field - static_cast<int>(source.below(70)); break;  // into the subnormals
      // The new field is 0x7FFE, still finite, or one or two above it, which overflows.
      default: n = 0x7FFE - field + static_cast<int>(source.below(3)); break;  // to the top
    }
    const SoftExtended s = scale(soft(a), n);
    const long double h = hw_scale(hardware(a), n);
    scale_tally.check(same_result(s, h), [&] { return "scale " + text(a) + " by " + std::to_string(n) + ": " + show(s, h); });
  }
}

TEST_F(SoftExtendedRandom, ConversionsToDoubleAndFloat) {
  Tally to_double("to double"), to_float("to float");
  for (std::uint64_t i = 0; i < operations; ++i) {
    ExtendedBits a = source.any();
    const int at = static_cast<int>(source.below(6));
    // Exponents around the edges of the targets: double's subnormals and below (-1022 to -1091),
    // its overflow (1021 to 1024), then the same for float (-126 to -155, 125 to 128). A third of
    // the operands keep their own exponent.
    const int near[] = {kExponentBias - 1022 - static_cast<int>(source.below(70)),
                        kExponentBias + 1021 + static_cast<int>(source.below(4)),
                        kExponentBias - 126 - static_cast<int>(source.below(30)),
                        kExponentBias + 125 + static_cast<int>(source.below(4))};
    if (at < 4) a.sign_exponent = static_cast<std::uint16_t>((a.sign_exponent & 0x8000) | near[at]);
    const long double h = hardware(a);
    const SoftExtended x = soft(a);
    const std::uint64_t sd = std::bit_cast<std::uint64_t>(static_cast<double>(x));
    const std::uint64_t hd = std::bit_cast<std::uint64_t>(hw_to_double(h));
    to_double.check(sd == hd, [&] { return text(a) + ": " + std::to_string(sd) + " x87 " + std::to_string(hd); });
    const std::uint32_t sf = std::bit_cast<std::uint32_t>(static_cast<float>(x));
    const std::uint32_t hf = std::bit_cast<std::uint32_t>(hw_to_float(h));
    to_float.check(sf == hf, [&] { return text(a) + ": " + std::to_string(sf) + " x87 " + std::to_string(hf); });
  }
}

TEST_F(SoftExtendedRandom, ConversionsFromDoubleAndFloat) {
  Tally from_double("from double"), from_float("from float");
  for (std::uint64_t i = 0; i < operations; ++i) {
    std::uint64_t d = source.bits64();
    if (source.below(4) == 0) d &= 0x800FFFFFFFFFFFFF;  // subnormal
    if (source.below(8) == 0) d |= 0x7FF0000000000000;  // ∞ or NaN
    const double dv = std::bit_cast<double>(d);
    // Widening is exact, so this tests the normalising of subnormals and the treatment of signs,
    // infinities and NaNs rather than rounding.
    from_double.check(same_result(SoftExtended(dv), hw_from_double(dv)), [&] { return std::to_string(d); });
    std::uint32_t f = static_cast<std::uint32_t>(source.bits64());
    if (source.below(4) == 0) f &= 0x807FFFFF;
    if (source.below(8) == 0) f |= 0x7F800000;
    const float fv = std::bit_cast<float>(f);
    from_float.check(same_result(SoftExtended(fv), hw_from_float(fv)), [&] { return std::to_string(f); });
  }
}

TEST_F(SoftExtendedRandom, ConversionsWithIntegers) {
  Tally to_int("to integer"), from_int("from integer");
  for (std::uint64_t i = 0; i < operations; ++i) {
    // Values in range of the target, as C defines the conversion only there.
    const std::uint64_t s = source.significand();
    const std::uint16_t sign = source.sign();
    // Magnitudes from 0.5 to below 2^63; those under 1 must truncate to 0. narrow stays below 2^30
    // and positive below 2^64, the latter without a sign because the target is unsigned.
    const ExtendedBits wide = bits(sign | (kExponentBias - 1 + source.below(64)), s);
    const ExtendedBits narrow = bits(sign | (kExponentBias - 1 + source.below(31)), s);
    const ExtendedBits positive = bits(kExponentBias - 1 + source.below(65), s);
    const auto i64 = static_cast<std::int64_t>(soft(wide));
    const auto i32 = static_cast<std::int32_t>(soft(narrow));
    const auto u64 = static_cast<std::uint64_t>(soft(positive));
    to_int.check(i64 == hw_to_int64(hardware(wide)) && i32 == hw_to_int32(hardware(narrow)) &&
                     u64 == hw_to_uint64(hardware(positive)),
                 [&] { return text(wide) + " " + text(narrow) + " " + text(positive); });
    // The shift varies the length of the integers and, being arithmetic, keeps negative ones
    // negative. All of them fit the 64-bit significand exactly.
    const std::int64_t v = static_cast<std::int64_t>(source.bits64()) >> source.below(64);
    const std::uint64_t u = source.bits64() >> source.below(64);
    from_int.check(same_result(SoftExtended(v), static_cast<long double>(v)) &&
                       same_result(SoftExtended(u), static_cast<long double>(u)) &&
                       same_result(SoftExtended(static_cast<std::int32_t>(v)), static_cast<long double>(static_cast<std::int32_t>(v))),
                   [&] { return std::to_string(v) + " " + std::to_string(u); });
  }
}

#if defined(__x86_64__) && defined(__SIZEOF_FLOAT128__)
// The long double of arm64 and WebAssembly is IEEE quadruple; GCC's
// __float128 on x86-64 converts to and from the x87 format by the same rule.
TEST_F(SoftExtendedRandom, ConversionsWithQuadruple) {
  Tally from_quad("from quad"), to_quad("to quad");
  for (std::uint64_t i = 0; i < operations; ++i) {
    std::uint64_t high = source.bits64(), low = source.bits64();
    switch (source.below(4)) {
      case 0: high &= 0x8000FFFFFFFFFFFF; break;  // subnormal
      // Quadruple has the same 15-bit exponent and bias as the x87 format, so a field from
      // exponent_field() fits unchanged above the 48 high fraction bits.
      case 1: high = (high & 0x8000FFFFFFFFFFFF) | std::uint64_t(source.exponent_field()) << 48; break;
      // Conversion drops the low 49 bits, so bit 48 of low is the half. A left shift of 48 with a
      // one arriving there is an exact tie.
      case 2: low = (low >> source.below(64)) << source.below(64); break;  // near a tie
      default: break;
    }
    // low comes first because x86 stores the less significant half at the lower address.
    struct Halves {
      std::uint64_t low, high;
    };
    const __float128 q = std::bit_cast<__float128>(Halves{low, high});
    const SoftExtended s = SoftExtended::from_quad(high, low);
    const long double h = static_cast<long double>(q);
    // Any two NaNs agree here, whatever their payloads.
    from_quad.check(same_result(s, h) || (isnan(s) && __builtin_isnan(h)), [&] {
      return std::to_string(high) + ":" + std::to_string(low) + ": " + show(s, h);
    });
    const ExtendedBits a = source.any();
    std::uint64_t qh, ql;
    soft(a).to_quad(qh, ql);
    const Halves exact = std::bit_cast<Halves>(static_cast<__float128>(hardware(a)));
    // The 64-bit significand fits in quadruple's 113 bits, so the halves must match exactly; a NaN
    // operand is let through unchecked.
    to_quad.check((qh == exact.high && ql == exact.low) || isnan(soft(a)), [&] { return text(a); });
  }
}
#endif

#else
// Leaves a visible skipped test where there is no reference, instead of a program without tests.
TEST(SoftExtendedAgainstX87, NeedsTheX87) { GTEST_SKIP() << "no x87 on this machine to compare with"; }
#endif

}  // namespace
}  // namespace arith::test
