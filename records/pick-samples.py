#!/usr/bin/env python3
"""Chooses the seeds the record test renders, from the catalogues of whole
first-picture atlases of both programs:

  attractor-gallery vortell --seeds all --out atlas/vortell   (and miranth)
  records/pick-samples.py atlas/vortell/catalogue.jsonl atlas/miranth/catalogue.jsonl

A spread (every 256th vortell seed, every 360th miranth seed, and the last),
then the runs most likely to go wrong unnoticed: the longest searches, those of
every symmetry order, pictures whose trial then escaped or was not chaotic,
pictures at the first trial, extreme Lyapunov exponents and pixel counts.
Writes records/PROGRAM-sample-seeds.txt, one seed a line with the reason."""
import json
import os
import sys


def load(path):
    runs = {}
    with open(path) as lines:
        for line in lines:
            run = json.loads(line)
            if run['picture'] == 1:
                runs[run['seed']] = run
    return runs


def pick(stride, extra):
    chosen = {}
    for seed in list(range(0, 65536, stride)) + [65535]:
        chosen.setdefault(seed, 'every %dth seed' % stride)
    for reason, seeds in extra:
        for seed in seeds:
            chosen.setdefault(seed, reason)
    return chosen


def longest(runs, seeds):
    return sorted(seeds, key=lambda s: (-runs[s]['trial'], s))


def vortell_sample(v):
    seeds = sorted(v)
    extra = [('one of the longest searches', longest(v, seeds)[:16])]
    for order in range(2, 10):
        of_order = [s for s in seeds if v[s]['symmetry_order'] == order]
        extra.append(('one of the longest searches of order %d' % order, longest(v, of_order)[:3]))
    for end in ('escaped', 'not_chaotic'):
        ended = [s for s in seeds if v[s]['end'] == end]
        extra.append(('a picture whose trial then ended "%s"' % end, longest(v, ended)[:2] + ended[:6]))
    extra.append(('a picture at the first trial', [s for s in seeds if v[s]['trial'] == 1][:3]))
    by_exponent = sorted(seeds, key=lambda s: (v[s]['lyapunov'], s))
    extra.append(('one of the lowest Lyapunov exponents', by_exponent[:4]))
    extra.append(('one of the highest Lyapunov exponents', by_exponent[-4:]))
    return pick(256, extra)


def miranth_sample(m):
    seeds = sorted(m)
    extra = [('one of the longest searches', longest(m, seeds)[:12])]
    by_pixels = sorted(seeds, key=lambda s: (m[s]['new_pixel_count'], s))
    extra.append(('one of the fewest new pixels', by_pixels[:6]))
    extra.append(('one of the most new pixels', by_pixels[-6:]))
    extra.append(('a picture at the first trial', [s for s in seeds if m[s]['trial'] == 1][:3]))
    return pick(360, extra)


def write(name, chosen, runs, describe):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '%s-sample-seeds.txt' % name)
    with open(path, 'w') as out:
        out.write('# %s: the seeds the record test renders, a spread of every kind of run;\n' % name)
        out.write('# one seed a line: why it was chosen, and its first picture (records/pick-samples.py).\n')
        for seed in sorted(chosen):
            out.write('%d  # %s; %s\n' % (seed, chosen[seed], describe(runs[seed])))
    print('%s: %d seeds' % (path, len(chosen)))


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: records/pick-samples.py VORTELL_CATALOGUE MIRANTH_CATALOGUE')
    v, m = load(sys.argv[1]), load(sys.argv[2])
    if len(v) != 65536 or len(m) != 65536:
        sys.exit('the catalogues must hold the first picture of all 65536 seeds')
    write('vortell', vortell_sample(v), v,
          lambda r: 'order %d, trial %d, %s' % (r['symmetry_order'], r['trial'], r['end']))
    write('miranth', miranth_sample(m), m, lambda r: 'trial %d, %d new pixels' % (r['trial'], r['new_pixel_count']))


if __name__ == '__main__':
    main()
