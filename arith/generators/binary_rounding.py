"""Exact binary rounding of rationals, for the table generators beside this file.

Values come in as fractions.Fraction (exact), go out rounded to nearest, ties
to even, to a given number of significant bits, written as C hexadecimal
literals that hold them exactly."""
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 90  # about 300 bits: far beyond the 64 + 64 bits the tables keep


def decimal_to_fraction(d):
    return Fraction(d)


def round_to_bits(q, bits):
    """q rounded to `bits` significant bits: (m, e) with q ~ m * 2**e, m odd or 0."""
    if q == 0:
        return 0, 0
    sign = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    while Fraction(2) ** e > q:
        e -= 1
    while Fraction(2) ** (e + 1) <= q:
        e += 1
    # q in [2^e, 2^(e+1)); the last kept bit weighs 2^(e - bits + 1)
    unit = e - bits + 1
    scaled = q / Fraction(2) ** unit
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    while m and m % 2 == 0:
        m //= 2
        unit += 1
    return sign * m, unit


def value(m, e):
    return Fraction(m) * Fraction(2) ** e


def rounded(q, bits):
    return value(*round_to_bits(q, bits))


def literal(q, suffix):
    """The exact C hexadecimal literal of q (which must already be a short binary value)."""
    m, e = round_to_bits(q, 200)
    assert value(m, e) == q
    if m == 0:
        return "0x0p0" + suffix
    sign = "-" if m < 0 else ""
    return "%s0x%xp%d%s" % (sign, abs(m), e, suffix)


def significant_bits(q):
    m, _ = round_to_bits(q, 400)
    return abs(m).bit_length()
