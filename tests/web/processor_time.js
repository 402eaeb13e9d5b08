// The processor time of a browser's processes, from /proc: the browser's own
// process and all its descendants, each with Chromium's kind of process (its
// --type, "browser" for the browser itself) and the time of its main thread.
"use strict";
const fs = require("node:fs");
const { execFileSync } = require("node:child_process");

const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));

// User and system time of a /proc/PID/stat or /proc/PID/task/TID/stat, and the parent.
function readStat(file) {
  const stat = fs.readFileSync(file, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return { parent: Number(fields[1]), time: (Number(fields[11]) + Number(fields[12])) / ticks };
}

// Chromium's kind of process, as its command line names it: "renderer",
// "gpu-process", "utility:network.mojom.NetworkService", "zygote", "browser".
function kindOf(pid) {
  let line = "";
  try { line = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8"); } catch {}
  const type = /--type=([^\s\0]+)/.exec(line), sub = /--utility-sub-type=([^\s\0]+)/.exec(line);
  return (type ? type[1] : "browser") + (sub ? ":" + sub[1] : "") + (/--top-chrome-webui/.test(line) ? " (browser UI)" : "");
}

// pid → { kind, time, mainThread } for the process `root` and its descendants, in seconds.
function processTree(root) {
  const all = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try { all.set(Number(entry), readStat(`/proc/${entry}/stat`)); } catch {}  // gone meanwhile
  }
  const tree = new Map();
  const add = (pid) => {
    let mainThread = 0;
    try { mainThread = readStat(`/proc/${pid}/task/${pid}/stat`).time; } catch {}
    tree.set(pid, { kind: kindOf(pid), time: all.get(pid).time, mainThread });
    for (const [child, v] of all) if (v.parent === pid) add(child);
  };
  if (all.has(root)) add(root);
  return tree;
}

// The processor time of a process and all its descendants, in seconds.
function cpuSeconds(root) {
  let total = 0;
  for (const { time } of processTree(root).values()) total += time;
  return total;
}

// Resolves once the browser `root` is at rest: less than 2% of a core over
// half a second (or after 15 s, whatever it does). A new browser boots a
// renderer of its own UI and the browser's own parts for a second or two,
// which a measurement of a page would count otherwise.
async function atRest(root) {
  const until = Date.now() + 15000;
  let before = cpuSeconds(root);
  while (Date.now() < until) {
    await new Promise((r) => setTimeout(r, 500));
    const now = cpuSeconds(root);
    if (now - before < 0.01) return;
    before = now;
  }
}

module.exports = { processTree, cpuSeconds, atRest };
