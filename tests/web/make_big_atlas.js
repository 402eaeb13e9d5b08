// A whole-seed atlas for the explorer's tests: atlas.json and a catalogue of
// 65,536 seeds with a spread of endings, exponents, symmetry orders and a few
// faults, every picture a symbolic link to one of a few real PNGs. `attractor-gallery index
// --out DIR DIR` then writes its pages as it does for a rendered atlas.
//   node make_big_atlas.js DIR PNG...
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const [dir, ...pngs] = process.argv.slice(2);
fs.mkdirSync(dir, { recursive: true });
fs.writeFileSync(path.join(dir, "atlas.json"),
  '{"program": "vortell", "pictures": 1, "scale": null, "seeds": "0-65535", "shard": null}\n');
const pad = (n, w) => String(n).padStart(w, "0");
const lines = [];
for (let seed = 0; seed < 65536; ++seed) {
  const clock = `${pad(Math.floor(seed / 3600) % 24, 2)}:${pad(Math.floor(seed / 60) % 60, 2)}:${pad(seed % 60, 2)}.00`;
  const trial = 1 + (seed * 7919) % 97;
  if (seed % 997 === 13) {
    lines.push(`{"seed": ${seed}, "clock": "${clock}", "picture": 1, "file": null, "trial": ${trial}, "fault": "Overflow", "place": "map_step"}`);
    continue;
  }
  const end = seed % 10 === 5 ? "escaped" : seed % 10 === 7 ? "not_chaotic" : "limit";
  const iteration = end === "limit" ? 61001 : 1001 + (seed * 31) % 50000;
  const lyapunov = ((seed * 2654435761) % 1000003) / 2000006;
  const file = `vortell-seed-${pad(seed, 5)}-picture-0001.png`;
  fs.symlinkSync(path.resolve(pngs[seed % pngs.length]), path.join(dir, file));
  lines.push(`{"seed": ${seed}, "clock": "${clock}", "picture": 1, "file": "${file}", "trial": ${trial}, "end": "${end}", ` +
    `"iteration": ${iteration}, "lyapunov": ${lyapunov}, "symmetry_order": ${2 + seed % 8}, "sector_spread": 0.5, ` +
    `"coefficients": [${Array.from({ length: 12 }, (_, i) => ((seed + i) % 25 - 12) / 10).join(", ")}], ` +
    `"screen_crc32": "00000000", "palette_crc32": "00000000"}`);
}
fs.writeFileSync(path.join(dir, "catalogue.jsonl"), lines.join("\n") + "\n");
