#pragma once
// SoftExtended: the x87's 80-bit extended format in software, with the
// results the x87 gives at 64-bit precision control, rounding to nearest
// even, exceptions masked, bit for bit: subnormal results rounded once at
// their own position, overflow to ∞, the default NaN 0xFFFF C000000000000000
// for an invalid operation, and the x87's choice and quieting of NaN operands.
//
// A value is kept as its two fields (ExtendedBits). The operations unpack the
// operands to a normalized 64-bit significand and an unbounded exponent, work
// exactly in 128 bits with the lowest bit as a sticky bit, and round once in
// pack(). Normal operands take a short path; zeros, subnormals, infinities,
// NaNs and the encodings the x87 never produces take the other.
//
// Of those encodings, the x87 treats an unnormal (exponent field 1..7FFE
// without the integer bit), a pseudo-infinity and a pseudo-NaN as invalid
// operands, and a pseudo-denormal (exponent field 0 with the integer bit) as
// the normal number of the same value; so does this type, in arithmetic.
// Comparisons take a pseudo-denormal by its fields.
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>

#include "arith/int128.h"  // ARITH_INT128, multiply_wide

// The paths of zeros, subnormals, infinities and NaNs, out of the way of the
// normal numbers' short ones.
#if defined(__GNUC__)
#define ARITH_SOFT_COLD [[gnu::cold]]
#else
#define ARITH_SOFT_COLD
#endif

namespace arith {

// The format's fields: the significand with its explicit integer bit, and the
// sign (bit 15) with the biased exponent (bits 0-14, bias 16383).
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

inline constexpr int kExponentBias = 16383;

namespace soft_detail {

// std::bit_cast, which some standard libraries of WebAssembly lack.
#if defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#define ARITH_SOFT_EXTENDED_BUILTIN_BIT_CAST 1
#endif
#endif
template <typename To, typename From>
constexpr To bit_cast(const From& from) {
#ifdef ARITH_SOFT_EXTENDED_BUILTIN_BIT_CAST
  return __builtin_bit_cast(To, from);
#else
  return std::bit_cast<To>(from);
#endif
}

inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
inline constexpr std::uint64_t kHalf = kIntegerBit;  // a rest of exactly one half
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr int kMaxExponent = 0x7FFF;  // the field of ∞ and NaN

// (hi·2^64 + lo) / d for hi < d, d with its top bit set: quotient and remainder.
constexpr void divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& q, std::uint64_t& r) {
#ifdef ARITH_INT128_NATIVE
  const unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
  q = static_cast<std::uint64_t>(n / d);
  r = lo - q * d;  // below d, so its low 64 bits are all of it
#else
  // Long division in two digits of 32 bits, each by the machine's 64-bit
  // division. A digit of (rest·2^32 + next) / d, rest < d, is guessed from d's
  // upper half alone; with d's top bit set the guess is at most 2 too large,
  // and comparing against the whole of d corrects it exactly.
  const std::uint64_t d_high = d >> 32, d_low = d & 0xFFFFFFFFu;
  const auto digit = [d, d_high, d_low](std::uint64_t& rest, std::uint64_t next) {
    std::uint64_t guess = rest / d_high;
    std::uint64_t over = rest - guess * d_high;  // rest − guess·d_high, below 2^32 while it matters
    while ((guess >> 32) != 0 || guess * d_low > ((over << 32) | next)) {
      --guess;
      over += d_high;
      if ((over >> 32) != 0) break;  // guess·d now at most rest·2^32 + next
    }
    rest = ((rest << 32) | next) - guess * d;  // below d: its low 64 bits are all of it
    return guess;
  };
  const std::uint64_t upper = digit(hi, lo >> 32);
  q = (upper << 32) | digit(hi, lo & 0xFFFFFFFFu);
  r = hi;
#endif
}

// A finite non-zero value: sig·2^(exponent − bias − 63), sig with its top bit set.
struct Unpacked {
  std::uint64_t sig;
  int exponent;
  std::uint16_t sign;  // 0 or kSignBit
};

}  // namespace soft_detail

class SoftExtended {
 public:
  constexpr SoftExtended() = default;

  template <std::integral T>
  constexpr SoftExtended(T v) {  // NOLINT: exact, as the hardware type's
    if (v == 0) return;
    std::uint64_t magnitude = static_cast<std::uint64_t>(v);
    if constexpr (std::is_signed_v<T>) {
      if (v < 0) {
        magnitude = std::uint64_t{0} - magnitude;
        se_ = soft_detail::kSignBit;
      }
    }
    const int shift = std::countl_zero(magnitude);
    sig_ = magnitude << shift;
    se_ |= static_cast<std::uint16_t>(kExponentBias + 63 - shift);
  }
  constexpr SoftExtended(float f) {  // NOLINT: exact
    const std::uint32_t bits = soft_detail::bit_cast<std::uint32_t>(f);
    se_ = static_cast<std::uint16_t>((bits >> 16) & soft_detail::kSignBit);
    from_binary(static_cast<int>((bits >> 23) & 0xFF), std::uint64_t{bits & 0x7FFFFF} << 40, 0xFF, 127);
  }
  constexpr SoftExtended(double d) {  // NOLINT: exact
    const std::uint64_t bits = soft_detail::bit_cast<std::uint64_t>(d);
    se_ = static_cast<std::uint16_t>((bits >> 48) & soft_detail::kSignBit);
    from_binary(static_cast<int>((bits >> 52) & 0x7FF), (bits & 0xFFFFFFFFFFFFFu) << 11, 0x7FF, 1023);
  }
  // Exact when the value has at most 64 significant bits; otherwise (a long
  // double of more precision) rounded to nearest even, once.
  constexpr SoftExtended(long double v);  // NOLINT

  // IEEE quadruple (the long double of arm64 and WebAssembly) by its halves:
  // rounded to nearest even once; this value exactly.
  static constexpr SoftExtended from_quad(std::uint64_t high, std::uint64_t low);
  constexpr void to_quad(std::uint64_t& high, std::uint64_t& low) const;

  static constexpr SoftExtended from_fields(ExtendedBits bits) {
    SoftExtended x;
    x.sig_ = bits.significand;
    x.se_ = bits.sign_exponent;
    return x;
  }
  constexpr ExtendedBits fields() const { return {sig_, se_}; }

  // Rounded to nearest even (to a subnormal, 0 or ∞ as the x87's fst does).
  explicit constexpr operator double() const;
  explicit constexpr operator float() const;
  // Exact where long double has the format or more; else rounded.
  explicit constexpr operator long double() const;
  // Truncated toward zero, as a C cast. Where C leaves it undefined (NaN or
  // out of range) a signed type gets its lowest value, as the x87's integer
  // indefinite, and an unsigned type the value modulo 2^N of the truncation.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  explicit constexpr operator T() const;
  explicit constexpr operator bool() const { return !is_zero(); }

  constexpr SoftExtended operator-() const { return from_fields({sig_, static_cast<std::uint16_t>(se_ ^ 0x8000)}); }
  constexpr SoftExtended operator+() const { return *this; }

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(a, b, 0); }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return add(a, b, soft_detail::kSignBit); }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
  constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // NaN (and an invalid encoding) is unordered: every comparison false but !=.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.is_unordered() || b.is_unordered()) return false;
    return (a.sig_ == b.sig_ && a.se_ == b.se_) || (a.is_zero() && b.is_zero());
  }
  friend constexpr bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    if (a.is_unordered() || b.is_unordered()) return false;
    return less(a, b);
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    if (a.is_unordered() || b.is_unordered()) return false;
    return !less(b, a);
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

  constexpr bool is_nan() const { return is_unordered(); }
  constexpr bool is_inf() const { return exponent_field() == soft_detail::kMaxExponent && sig_ == soft_detail::kIntegerBit; }
  constexpr bool is_finite() const { return exponent_field() != soft_detail::kMaxExponent && !is_unnormal(); }
  constexpr bool is_negative() const { return se_ & soft_detail::kSignBit; }

  // The nearest whole number, ties to even, the sign kept (the x87's frndint).
  constexpr SoftExtended round_to_integer() const;
  // x·2^n rounded once.
  constexpr SoftExtended scaled(int n) const;
  SoftExtended square_root() const;

 private:
  using Unpacked = soft_detail::Unpacked;

  constexpr int exponent_field() const { return se_ & 0x7FFF; }
  constexpr bool is_zero() const { return exponent_field() == 0 && sig_ == 0; }
  // A normal number as the x87 makes it: the short path of every operation.
  constexpr bool is_normal() const {
    return static_cast<unsigned>(exponent_field() - 1) < 0x7FFEu && (sig_ & soft_detail::kIntegerBit);
  }
  constexpr bool is_unnormal() const {
    return exponent_field() != 0 && exponent_field() != soft_detail::kMaxExponent && !(sig_ & soft_detail::kIntegerBit);
  }
  // NaN, pseudo-NaN, pseudo-infinity or unnormal.
  constexpr bool is_unordered() const {
    return exponent_field() == soft_detail::kMaxExponent ? sig_ != soft_detail::kIntegerBit : is_unnormal();
  }
  constexpr bool is_true_nan() const {
    return exponent_field() == soft_detail::kMaxExponent && (sig_ & soft_detail::kIntegerBit) && (sig_ << 1) != 0;
  }
  // Both ordered.
  static constexpr bool less(SoftExtended a, SoftExtended b) {
    if (a.is_zero() && b.is_zero()) return false;
    const bool a_negative = a.is_negative();
    if (a_negative != b.is_negative()) return a_negative;
    const auto magnitude_less = [](SoftExtended x, SoftExtended y) {
      return x.exponent_field() < y.exponent_field() || (x.exponent_field() == y.exponent_field() && x.sig_ < y.sig_);
    };
    return a_negative ? magnitude_less(b, a) : magnitude_less(a, b);
  }

  static constexpr SoftExtended make(std::uint16_t sign, int exponent_field, std::uint64_t sig) {
    return from_fields({sig, static_cast<std::uint16_t>(sign | exponent_field)});
  }
  static constexpr SoftExtended infinity(std::uint16_t sign) {
    return make(sign, soft_detail::kMaxExponent, soft_detail::kIntegerBit);
  }
  static constexpr SoftExtended zero(std::uint16_t sign) { return make(sign, 0, 0); }
  static constexpr SoftExtended default_nan() {
    return make(soft_detail::kSignBit, soft_detail::kMaxExponent, soft_detail::kIntegerBit | soft_detail::kQuietBit);
  }
  constexpr SoftExtended quieted() const { return from_fields({sig_ | soft_detail::kQuietBit, se_}); }
  // The NaN an operation on a and b returns, at least one of them NaN: the
  // quiet one over a signalling one, else the larger significand, quieted
  // (on a tie of significands, the positive one); an invalid encoding, even
  // beside a NaN, gives the default NaN.
  static constexpr SoftExtended nan_result(SoftExtended a, SoftExtended b) {
    const bool a_nan = a.is_true_nan(), b_nan = b.is_true_nan();
    if ((!a_nan && a.is_unordered()) || (!b_nan && b.is_unordered())) return default_nan();
    if (!b_nan) return a.quieted();
    if (!a_nan) return b.quieted();
    const bool a_quiet = a.sig_ & soft_detail::kQuietBit, b_quiet = b.sig_ & soft_detail::kQuietBit;
    if (a_quiet != b_quiet) return a_quiet ? a : b;
    if (a.sig_ != b.sig_) return (a.sig_ > b.sig_ ? a : b).quieted();
    return (a.is_negative() ? b : a).quieted();
  }

  // The value of a normal operand, or of any finite non-zero one.
  constexpr Unpacked unpack_normal() const { return {sig_, exponent_field(), static_cast<std::uint16_t>(se_ & 0x8000)}; }
  constexpr Unpacked unpack_finite() const {
    if (exponent_field() != 0) return unpack_normal();
    // A subnormal (or pseudo-denormal): exponent field 0 means 2^(1 − bias).
    const int shift = std::countl_zero(sig_);
    return {sig_ << shift, 1 - shift, static_cast<std::uint16_t>(se_ & 0x8000)};
  }

  // Rounds (sig + rest/2^64)·2^(exponent − bias − 63) to the format, sig with
  // its top bit set; the rest's lowest bit may stand for any non-zero tail.
  static constexpr SoftExtended pack(std::uint16_t sign, int exponent, std::uint64_t sig,
                                                       std::uint64_t rest) {
    if (static_cast<unsigned>(exponent - 1) < 0x7FFEu) [[likely]] {
      sig += rest > soft_detail::kHalf || (rest == soft_detail::kHalf && (sig & 1));
      if (sig == 0) [[unlikely]]
        return carry_out(sign, exponent);
      return make(sign, exponent, sig);
    }
    return pack_outside(sign, exponent, sig, rest);
  }
  // A rounding that carried out of the significand: the next power of two.
  ARITH_SOFT_COLD static constexpr SoftExtended carry_out(std::uint16_t sign, int exponent) {
    return exponent + 1 >= soft_detail::kMaxExponent ? infinity(sign)
                                                     : make(sign, exponent + 1, soft_detail::kIntegerBit);
  }
  ARITH_SOFT_COLD static constexpr SoftExtended pack_outside(std::uint16_t sign, int exponent, std::uint64_t sig,
                                                             std::uint64_t rest) {
    if (exponent >= 1) return infinity(sign);
    // Below the normal range: shifted to the subnormal position and rounded
    // there, once. A carry into the integer bit makes the smallest normal.
    const unsigned shift = static_cast<unsigned>(1 - exponent);
    if (shift < 64) {
      rest = (sig << (64 - shift)) | (rest >> shift) | ((rest << (64 - shift)) != 0);
      sig >>= shift;
    } else if (shift == 64) {
      rest = sig | (rest != 0);
      sig = 0;
    } else {
      rest = 1;  // below half of the smallest subnormal, not zero
      sig = 0;
    }
    if (rest > soft_detail::kHalf || (rest == soft_detail::kHalf && (sig & 1))) ++sig;
    return make(sign, static_cast<int>(sig >> 63), sig);
  }

  // Sets the fields (after the sign) from a binary format's exponent field
  // and its fraction at the top of 63 bits: exact, as the x87's fld.
  constexpr void from_binary(int field, std::uint64_t fraction, int max_field, int bias) {
    if (static_cast<unsigned>(field - 1) < static_cast<unsigned>(max_field - 1)) [[likely]] {
      sig_ = soft_detail::kIntegerBit | fraction;
      se_ |= static_cast<std::uint16_t>(field - bias + kExponentBias);
    } else if (field == max_field) {
      sig_ = soft_detail::kIntegerBit | fraction;
      if (fraction != 0) sig_ |= soft_detail::kQuietBit;
      se_ |= soft_detail::kMaxExponent;
    } else if (field != 0) {
      sig_ = soft_detail::kIntegerBit | fraction;
      se_ |= static_cast<std::uint16_t>(field - bias + kExponentBias);
    } else if (fraction != 0) {
      const int shift = std::countl_zero(fraction);
      sig_ = fraction << shift;
      se_ |= static_cast<std::uint16_t>(1 - bias - shift + kExponentBias);
    }
  }
  // This value in an IEEE binary format of fraction_bits, rounded to nearest
  // even: the x87's fst.
  template <typename Bits>
  constexpr Bits to_binary(int fraction_bits, int max_field, int bias) const;
  template <typename Bits>
  constexpr Bits to_binary_outside(int fraction_bits, int max_field, int bias) const;

  static constexpr SoftExtended add(SoftExtended a, SoftExtended b, std::uint16_t negate_b);
  static constexpr SoftExtended add_special(SoftExtended a, SoftExtended b, std::uint16_t negate_b);
  static constexpr SoftExtended add_unpacked(Unpacked a, Unpacked b);
  static constexpr SoftExtended multiply_unpacked(Unpacked a, Unpacked b);
  static constexpr SoftExtended multiply_special(SoftExtended a, SoftExtended b);
  static constexpr SoftExtended divide_unpacked(Unpacked a, Unpacked b);
  static constexpr SoftExtended divide_special(SoftExtended a, SoftExtended b);

  std::uint64_t sig_ = 0;
  std::uint16_t se_ = 0;
};

// ---- addition and subtraction ----

constexpr SoftExtended SoftExtended::add(SoftExtended a, SoftExtended b, std::uint16_t negate_b) {
  if (a.is_normal() && b.is_normal()) [[likely]] {
    Unpacked ub = b.unpack_normal();
    ub.sign ^= negate_b;
    return add_unpacked(a.unpack_normal(), ub);
  }
  return add_special(a, b, negate_b);
}

constexpr SoftExtended SoftExtended::add_unpacked(Unpacked a, Unpacked b) {
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.sig < b.sig)) {
    const Unpacked t = a;
    a = b;
    b = t;
  }
  // b aligned to a: (b_sig, b_rest) = b.sig·2^(64 − d), the tail beyond 128
  // bits kept as a sticky bit.
  const unsigned d = static_cast<unsigned>(a.exponent - b.exponent);
  std::uint64_t b_sig, b_rest;
  if (d == 0) {
    b_sig = b.sig;
    b_rest = 0;
  } else if (d < 64) {
    b_sig = b.sig >> d;
    b_rest = b.sig << (64 - d);
  } else if (d == 64) {
    b_sig = 0;
    b_rest = b.sig;
  } else if (d < 128) {
    b_sig = 0;
    b_rest = (b.sig >> (d - 64)) | ((b.sig << (128 - d)) != 0);
  } else {
    b_sig = 0;
    b_rest = 1;
  }
  if (a.sign == b.sign) {
    std::uint64_t sum = a.sig + b_sig;
    std::uint64_t rest = b_rest;
    int exponent = a.exponent;
    if (sum < a.sig) {  // carry: one place right
      rest = (rest >> 1) | (rest & 1) | (sum << 63);
      sum = (sum >> 1) | soft_detail::kIntegerBit;
      ++exponent;
    }
    return pack(a.sign, exponent, sum, rest);
  }
  // |a| ≥ |b|: a − b ≥ 0, exact in 128 bits but for the sticky bit, which
  // only arises when a lost at most one leading bit.
  std::uint64_t lo = std::uint64_t{0} - b_rest;
  std::uint64_t hi = a.sig - b_sig - (b_rest != 0);
  if (hi == 0 && lo == 0) return zero(0);  // exact cancellation: +0
  int exponent = a.exponent;
  if (hi == 0) {
    hi = lo;
    lo = 0;
    exponent -= 64;
  }
  const int shift = std::countl_zero(hi);
  if (shift != 0) {
    hi = (hi << shift) | (lo >> (64 - shift));
    lo <<= shift;
    exponent -= shift;
  }
  return pack(a.sign, exponent, hi, lo);
}

ARITH_SOFT_COLD constexpr SoftExtended SoftExtended::add_special(SoftExtended a, SoftExtended b, std::uint16_t negate_b) {
  if (a.is_unordered() || b.is_unordered()) return nan_result(a, b);
  const std::uint16_t b_sign = (b.se_ & soft_detail::kSignBit) ^ negate_b;
  const std::uint16_t a_sign = a.se_ & soft_detail::kSignBit;
  if (a.is_inf()) {
    if (b.is_inf() && a_sign != b_sign) return default_nan();
    return a;
  }
  if (b.is_inf()) return infinity(b_sign);
  if (b.is_zero()) {
    if (a.is_zero()) return zero(a_sign == b_sign ? a_sign : 0);
    const Unpacked ua = a.unpack_finite();
    return pack(ua.sign, ua.exponent, ua.sig, 0);
  }
  Unpacked ub = b.unpack_finite();
  ub.sign = b_sign;
  if (a.is_zero()) return pack(ub.sign, ub.exponent, ub.sig, 0);
  return add_unpacked(a.unpack_finite(), ub);
}

// ---- multiplication ----

constexpr SoftExtended SoftExtended::multiply_unpacked(Unpacked a, Unpacked b) {
  std::uint64_t hi, lo;
  multiply_wide(a.sig, b.sig, hi, lo);
  int exponent = a.exponent + b.exponent - kExponentBias + 1;
  if (!(hi & soft_detail::kIntegerBit)) {
    hi = (hi << 1) | (lo >> 63);
    lo <<= 1;
    --exponent;
  }
  return pack(a.sign ^ b.sign, exponent, hi, lo);
}

ARITH_SOFT_COLD constexpr SoftExtended SoftExtended::multiply_special(SoftExtended a, SoftExtended b) {
  if (a.is_unordered() || b.is_unordered()) return nan_result(a, b);
  const std::uint16_t sign = (a.se_ ^ b.se_) & soft_detail::kSignBit;
  if (a.is_inf() || b.is_inf()) {
    if (a.is_zero() || b.is_zero()) return default_nan();
    return infinity(sign);
  }
  if (a.is_zero() || b.is_zero()) return zero(sign);
  return multiply_unpacked(a.unpack_finite(), b.unpack_finite());
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (a.is_normal() && b.is_normal()) [[likely]]
    return SoftExtended::multiply_unpacked(a.unpack_normal(), b.unpack_normal());
  return SoftExtended::multiply_special(a, b);
}

// ---- division ----

constexpr SoftExtended SoftExtended::divide_unpacked(Unpacked a, Unpacked b) {
  // The quotient of the significands, scaled into [2^63, 2^64), and how its
  // remainder compares with half the divisor.
  int exponent = a.exponent - b.exponent + kExponentBias;
  std::uint64_t q, r;
  if (a.sig >= b.sig) {
    soft_detail::divide(a.sig >> 1, a.sig << 63, b.sig, q, r);
  } else {
    soft_detail::divide(a.sig, 0, b.sig, q, r);
    --exponent;
  }
  std::uint64_t rest = 0;
  if (r != 0) {
    const std::uint64_t other = b.sig - r;
    rest = r == other ? soft_detail::kHalf : r > other ? soft_detail::kHalf | 1 : 1;
  }
  return pack(a.sign ^ b.sign, exponent, q, rest);
}

ARITH_SOFT_COLD constexpr SoftExtended SoftExtended::divide_special(SoftExtended a, SoftExtended b) {
  if (a.is_unordered() || b.is_unordered()) return nan_result(a, b);
  const std::uint16_t sign = (a.se_ ^ b.se_) & soft_detail::kSignBit;
  if (a.is_inf()) return b.is_inf() ? default_nan() : infinity(sign);
  if (b.is_inf()) return zero(sign);
  if (b.is_zero()) return a.is_zero() ? default_nan() : infinity(sign);
  if (a.is_zero()) return zero(sign);
  return divide_unpacked(a.unpack_finite(), b.unpack_finite());
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (a.is_normal() && b.is_normal()) [[likely]]
    return SoftExtended::divide_unpacked(a.unpack_normal(), b.unpack_normal());
  return SoftExtended::divide_special(a, b);
}

// ---- whole numbers and scaling ----

constexpr SoftExtended SoftExtended::round_to_integer() const {
  if (!is_finite()) return is_inf() ? *this : nan_result(*this, *this);
  if (is_zero()) return *this;
  const Unpacked u = unpack_finite();
  const int e = u.exponent - kExponentBias;  // the value is in [2^e, 2^(e+1))
  if (e >= 63) return *this;
  if (e < -1) return zero(u.sign);
  const unsigned fraction_bits = static_cast<unsigned>(63 - e);  // 1 … 64
  std::uint64_t whole = fraction_bits == 64 ? 0 : u.sig >> fraction_bits;
  const std::uint64_t fraction = fraction_bits == 64 ? u.sig : u.sig & ((std::uint64_t{1} << fraction_bits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fraction_bits - 1);
  if (fraction > half || (fraction == half && (whole & 1))) ++whole;
  SoftExtended r(whole);
  r.se_ |= u.sign;
  return r;
}

constexpr SoftExtended SoftExtended::scaled(int n) const {
  if (!is_finite()) return is_inf() ? *this : nan_result(*this, *this);
  if (is_zero()) return *this;
  const Unpacked u = unpack_finite();
  // Beyond ±2^17 every finite value overflows or vanishes already.
  const int step = n > (1 << 17) ? (1 << 17) : n < -(1 << 17) ? -(1 << 17) : n;
  return pack(u.sign, u.exponent + step, u.sig, 0);
}

// ---- conversions ----

template <typename Bits>
constexpr Bits SoftExtended::to_binary(int fraction_bits, int max_field, int bias) const {
  // A normal result of a normal value, first.
  const int field = exponent_field() - kExponentBias + bias;
  if (static_cast<unsigned>(field - 1) < static_cast<unsigned>(max_field - 1) && (sig_ & soft_detail::kIntegerBit))
      [[likely]] {
    constexpr int kWidth = sizeof(Bits) * 8;
    const std::uint64_t kept = sig_ >> (63 - fraction_bits);
    const std::uint64_t lost = sig_ << (fraction_bits + 1);  // at the top
    const std::uint64_t up = lost > soft_detail::kHalf || (lost == soft_detail::kHalf && (kept & 1));
    // kept has its integer bit at fraction_bits, or one place up after a
    // carry; added to the field below it, either carries into the exponent.
    const Bits result = (static_cast<Bits>(field - 1) << fraction_bits) + static_cast<Bits>(kept + up);
    const Bits sign = static_cast<Bits>(is_negative()) << (kWidth - 1);
    if ((result >> fraction_bits) >= static_cast<Bits>(max_field)) [[unlikely]]
      return sign | (static_cast<Bits>(max_field) << fraction_bits);
    return sign | result;
  }
  return to_binary_outside<Bits>(fraction_bits, max_field, bias);
}

template <typename Bits>
ARITH_SOFT_COLD constexpr Bits SoftExtended::to_binary_outside(int fraction_bits, int max_field, int bias) const {
  constexpr int kWidth = sizeof(Bits) * 8;
  const Bits sign = static_cast<Bits>(is_negative()) << (kWidth - 1);
  const Bits infinity_bits = sign | (static_cast<Bits>(max_field) << fraction_bits);
  if (exponent_field() == soft_detail::kMaxExponent || is_unnormal()) {
    if (is_inf()) return infinity_bits;
    // A NaN keeps the top of its fraction, quieted; an invalid encoding
    // stores the default NaN.
    const SoftExtended nan = is_true_nan() ? *this : default_nan();
    const Bits top = static_cast<Bits>((nan.sig_ << 1) >> (64 - fraction_bits));
    return (static_cast<Bits>(nan.is_negative()) << (kWidth - 1)) | (static_cast<Bits>(max_field) << fraction_bits) |
           top | (Bits{1} << (fraction_bits - 1));
  }
  if (exponent_field() == 0) return sign;  // far below the smallest subnormal of either format
  // The significand rounded at the format's last place: bit 63 − fraction_bits
  // for a normal result, further right for a subnormal one.
  const int field = exponent_field() - kExponentBias + bias;
  if (field >= max_field) return infinity_bits;
  const int drop = 63 - fraction_bits + (field >= 1 ? 0 : 1 - field);
  if (drop >= 65) return sign;
  std::uint64_t kept, lost, half;
  if (drop == 64) {
    kept = 0;
    lost = sig_;
    half = soft_detail::kHalf;
  } else {
    kept = sig_ >> drop;
    lost = sig_ & ((std::uint64_t{1} << drop) - 1);
    half = std::uint64_t{1} << (drop - 1);
  }
  if (lost > half || (lost == half && (kept & 1))) ++kept;
  if (field >= 1) {
    // kept has its integer bit at fraction_bits, or one place up after a
    // carry; added to the field below it, either carries into the exponent.
    const Bits result = (static_cast<Bits>(field - 1) << fraction_bits) + static_cast<Bits>(kept);
    if ((result >> fraction_bits) >= static_cast<Bits>(max_field)) return infinity_bits;
    return sign | result;
  }
  return sign | static_cast<Bits>(kept);  // a carry into the integer bit makes the smallest normal
}

constexpr SoftExtended::operator double() const {
  return soft_detail::bit_cast<double>(to_binary<std::uint64_t>(52, 0x7FF, 1023));
}
constexpr SoftExtended::operator float() const {
  return soft_detail::bit_cast<float>(to_binary<std::uint32_t>(23, 0xFF, 127));
}

template <std::integral T>
  requires(!std::same_as<T, bool>)
constexpr SoftExtended::operator T() const {
  constexpr T kLowest = std::numeric_limits<T>::lowest();
  if (!is_finite()) return kLowest;
  if (is_zero() || exponent_field() == 0) return 0;
  const int e = exponent_field() - kExponentBias;
  if (e < 0) return 0;
  if (e >= 64) return kLowest;
  const std::uint64_t magnitude = sig_ >> (63 - e);
  if constexpr (std::is_signed_v<T>) {
    using U = std::make_unsigned_t<T>;
    const std::uint64_t limit = static_cast<std::uint64_t>(static_cast<U>(std::numeric_limits<T>::max())) + 1;
    if (is_negative()) {
      if (magnitude > limit) return kLowest;
      return static_cast<T>(static_cast<U>(U{0} - static_cast<U>(magnitude)));
    }
    if (magnitude >= limit) return kLowest;
    return static_cast<T>(magnitude);
  } else {
    return is_negative() ? static_cast<T>(std::uint64_t{0} - magnitude) : static_cast<T>(magnitude);
  }
}

constexpr SoftExtended SoftExtended::from_quad(std::uint64_t high, std::uint64_t low) {
  // The same sign, exponent field and bias; a fraction of 112 bits, rounded
  // to 63.
  const std::uint16_t sign = static_cast<std::uint16_t>((high >> 48) & soft_detail::kSignBit);
  const int field = static_cast<int>((high >> 48) & 0x7FFF);
  const std::uint64_t top = high & 0xFFFFFFFFFFFFu;  // fraction bits 111 … 64
  if (field == soft_detail::kMaxExponent) {
    const std::uint64_t fraction = (top << 15) | (low >> 49);
    const bool nan = top != 0 || low != 0;
    return make(sign, field, soft_detail::kIntegerBit | fraction | (nan ? soft_detail::kQuietBit : 0));
  }
  if (field != 0) return pack(sign, field, soft_detail::kIntegerBit | (top << 15) | (low >> 49), low << 15);
  if (top == 0 && low == 0) return zero(sign);
  // A subnormal: fraction·2^(1 − bias − 112), normalized here.
  std::uint64_t hi = top, lo = low;
  const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
  if (shift >= 64) {
    hi = lo << (shift - 64);
    lo = 0;
  } else {
    hi = (hi << shift) | (lo >> (64 - shift));
    lo <<= shift;
  }
  return pack(sign, 16 - shift, hi, lo);
}

constexpr void SoftExtended::to_quad(std::uint64_t& high, std::uint64_t& low) const {
  std::uint64_t sig = sig_;
  std::uint16_t se = se_;
  if (is_unnormal() || (exponent_field() == soft_detail::kMaxExponent && !(sig & soft_detail::kIntegerBit))) {
    sig = default_nan().sig_;
    se = default_nan().se_;
  } else if (exponent_field() == 0 && (sig & soft_detail::kIntegerBit)) {
    se |= 1;  // a pseudo-denormal's value
  }
  const std::uint64_t fraction = sig & ~soft_detail::kIntegerBit;
  high = (std::uint64_t{se} << 48) | (fraction >> 15);
  low = fraction << 49;
}

#if __LDBL_MANT_DIG__ == 64
namespace soft_detail {
struct LongDoubleBytes {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  unsigned char padding[sizeof(long double) - 10];
};
}  // namespace soft_detail
#elif __LDBL_MANT_DIG__ == 113
namespace soft_detail {
struct LongDoubleHalves {
  std::uint64_t first, second;
};
inline constexpr bool kLowHalfFirst = std::endian::native == std::endian::little;
}  // namespace soft_detail
#endif

constexpr SoftExtended::SoftExtended(long double v) {
#if __LDBL_MANT_DIG__ == 64
  const auto b = soft_detail::bit_cast<soft_detail::LongDoubleBytes>(v);
  sig_ = b.significand;
  se_ = b.sign_exponent;
#elif __LDBL_MANT_DIG__ == 113
  const auto h = soft_detail::bit_cast<soft_detail::LongDoubleHalves>(v);
  *this = soft_detail::kLowHalfFirst ? from_quad(h.second, h.first) : from_quad(h.first, h.second);
#else
  *this = SoftExtended(static_cast<double>(v));
#endif
}

constexpr SoftExtended::operator long double() const {
#if __LDBL_MANT_DIG__ == 64
  return soft_detail::bit_cast<long double>(soft_detail::LongDoubleBytes{sig_, se_, {}});
#elif __LDBL_MANT_DIG__ == 113
  std::uint64_t high, low;
  to_quad(high, low);
  return soft_detail::bit_cast<long double>(soft_detail::kLowHalfFirst ? soft_detail::LongDoubleHalves{low, high}
                                                               : soft_detail::LongDoubleHalves{high, low});
#else
  return static_cast<double>(*this);
#endif
}

// ---- square root ----

inline SoftExtended SoftExtended::square_root() const {
  if (!is_normal()) {
    if (is_unordered()) return nan_result(*this, *this);
    if (is_zero()) return *this;
    if (is_negative()) return default_nan();
    if (is_inf()) return *this;
  } else if (is_negative()) {
    return default_nan();
  }
  const Unpacked u = unpack_finite();
  const int e = u.exponent - kExponentBias;  // the value is in [2^e, 2^(e+1))
  const int odd = e & 1;
  // M = sig·2^(63 + odd), whose square root lies in [2^63, 2^64).
  const std::uint64_t m_hi = odd ? u.sig : u.sig >> 1;
  const std::uint64_t m_lo = odd ? 0 : u.sig << 63;
  // A guess at or above √M from the double square root, one Newton step
  // down to ⌊√M⌋ or one above it, and the exact check.
  const double guess = std::sqrt(static_cast<double>(m_hi) + 1.0) * 0x1p32 + 0x1p16;
  std::uint64_t q = guess >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(guess);
  if (m_hi < q) {
    std::uint64_t t, unused;
    soft_detail::divide(m_hi, m_lo, q, t, unused);
    q = (q >> 1) + (t >> 1) + (q & t & 1);
  }
  std::uint64_t s_hi, s_lo;
  multiply_wide(q, q, s_hi, s_lo);
  if (s_hi > m_hi || (s_hi == m_hi && s_lo > m_lo)) {
    --q;
    multiply_wide(q, q, s_hi, s_lo);
  }
  // M − q² against q: above it, √M is past q + 1/2 (never exactly there).
  const std::uint64_t r_lo = m_lo - s_lo;
  const std::uint64_t r_hi = m_hi - s_hi - (m_lo < s_lo);
  std::uint64_t rest = 0;
  if (r_hi != 0 || r_lo != 0) rest = r_hi != 0 || r_lo > q ? soft_detail::kHalf | 1 : 1;
  return pack(0, (e - odd) / 2 + kExponentBias, q, rest);
}

// ---- the functions of real.h ----

constexpr SoftExtended fabs(SoftExtended x) {
  const ExtendedBits b = x.fields();
  return SoftExtended::from_fields({b.significand, static_cast<std::uint16_t>(b.sign_exponent & 0x7FFF)});
}
constexpr SoftExtended rint(SoftExtended x) { return x.round_to_integer(); }
inline SoftExtended sqrt(SoftExtended x) { return x.square_root(); }
constexpr bool isnan(SoftExtended x) { return x.is_nan(); }
constexpr bool isinf(SoftExtended x) { return x.is_inf(); }
constexpr bool isfinite(SoftExtended x) { return x.is_finite(); }
constexpr bool signbit(SoftExtended x) { return x.is_negative(); }
constexpr SoftExtended scale(SoftExtended x, int n) { return x.scaled(n); }
constexpr ExtendedBits to_bits(SoftExtended x) { return x.fields(); }

// Written as the platform's long double would be (exactly, where that has the
// format or more), for messages and test output.
template <typename CharT, typename Traits>
std::basic_ostream<CharT, Traits>& operator<<(std::basic_ostream<CharT, Traits>& out, SoftExtended x) {
  return out << static_cast<long double>(x);
}

}  // namespace arith

// The format's limits, the same values as the x87's long double has them.
template <>
class std::numeric_limits<arith::SoftExtended> {
  using T = arith::SoftExtended;
  static constexpr T of(std::uint16_t sign_exponent, std::uint64_t significand) {
    return T::from_fields({significand, sign_exponent});
  }

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr std::float_denorm_style has_denorm = std::denorm_present;
  static constexpr bool has_denorm_loss = false;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr bool is_modulo = false;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int radix = 2;
  static constexpr int min_exponent = -16381;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent = 16384;
  static constexpr int max_exponent10 = 4932;
  static constexpr bool traps = false;
  static constexpr bool tinyness_before = false;
  static constexpr T min() noexcept { return of(0x0001, 0x8000000000000000); }
  static constexpr T lowest() noexcept { return of(0xFFFE, 0xFFFFFFFFFFFFFFFF); }
  static constexpr T max() noexcept { return of(0x7FFE, 0xFFFFFFFFFFFFFFFF); }
  static constexpr T epsilon() noexcept { return of(0x3FC0, 0x8000000000000000); }
  static constexpr T round_error() noexcept { return of(0x3FFE, 0x8000000000000000); }
  static constexpr T infinity() noexcept { return of(0x7FFF, 0x8000000000000000); }
  static constexpr T quiet_NaN() noexcept { return of(0x7FFF, 0xC000000000000000); }
  static constexpr T signaling_NaN() noexcept { return of(0x7FFF, 0xA000000000000000); }
  static constexpr T denorm_min() noexcept { return of(0x0000, 0x0000000000000001); }
};
