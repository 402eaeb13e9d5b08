#!/usr/bin/env python3
"""Finds the extended values nearest to a multiple of pi/2, where the sine and
cosine's reduction loses the most: for every exponent, x = m 2^e with m in
[2^63, 2^64), the m that brings x 2/pi nearest an integer, among the
continued-fraction denominators of 2^e 2/pi mod 1 (best approximations,
semiconvergents and their small multiples that fall in the range).

Integer arithmetic only: pi by Machin's formula, as in make_constants.py.
Usage: python3 arith/tools/closest_to_half_pi.py [COUNT [BELOW]]
prints the COUNT nearest (default 12) with |x| < 2^BELOW (default: all) as
lines of arith/test/hard_cases.h.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_constants import atan_inverse  # noqa: E402

P = 320  # bits of 2^e 2/pi mod 1 kept


def candidates(a):
    """Denominators q < 2^64 with q a/2^P near an integer, and multiples in [2^63, 2^64)."""
    num, den = a, 1 << P
    p0, q0, p1, q1 = 0, 1, 1, 0
    out = set()
    while den and q1 < (1 << 64):
        c = num // den
        num, den = den, num - c * den
        for t in range(1, c + 1):
            q = q0 + t * q1
            if q >= (1 << 64):
                break
            out.add(q)
            if t > 64:
                break
        p0, q0, p1, q1 = p1, q1, p0 + c * p1, q0 + c * q1
        if q1 < (1 << 64):
            out.add(q1)
    ms = set()
    for q in out:
        if q == 0:
            continue
        j = max(1, -(-(1 << 63) // q))
        for k in range(j, j + 4):
            if (1 << 63) <= k * q < (1 << 64):
                ms.add(k * q)
    return ms


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 12
    below = int(sys.argv[2]) if len(sys.argv) > 2 else 16384
    bits = 16384 + 2 * P
    pi = 4 * (4 * atan_inverse(5, bits + 64) - atan_inverse(239, bits + 64)) >> 64
    two_over_pi = (1 << (2 * bits + 1)) // pi  # 2/pi * 2^bits
    found = []
    # x >= 1: biased exponents 16383 .. 32766, e = biased - 16383 - 63.
    for biased in range(16383, 16383 + below):
        e = biased - 16383 - 63
        # frac(2^e 2/pi) * 2^P
        if e >= 0:
            a = ((two_over_pi << e) % (1 << bits)) >> (bits - P)
        else:
            a = (two_over_pi >> (-e)) >> (bits - P)
        for m in candidates(a):
            y = m * a  # x 2/pi * 2^P (mod 2^P matters)
            r = y % (1 << P)
            d = min(r, (1 << P) - r)  # |f| * 2^P
            if d == 0:
                continue
            found.append((d.bit_length() - P, d, biased, m))
    found.sort(key=lambda t: t[1])
    for _, d, biased, m in found[:count]:
        # log2 |f|, f = x 2/pi - the nearest integer
        l2 = math.log2(d >> max(0, d.bit_length() - 53)) + max(0, d.bit_length() - 53) - P
        print(f"    {{false, 0x{biased:04x}, 0x{m:016x}u, {l2:.1f}}},")


if __name__ == "__main__":
    main()
