// Where the live page's processor time goes, by hand (not a test):
//   node tests/web/measure_page.js [--runs N] [--seconds S] SITE...
// For each run, each SITE (a directory tools/web built) and each program, in
// turn so that a change of load falls on all alike: a browser of its own, at
// rest, the run at 12:34:56.78 from its first point on, then S seconds (default 10)
// of each of Chromium's processes, by kind, and of the renderers' main
// threads (the page's thread, which runs the program). A static page (the
// chooser) and about:blank give the browser's own share at rest.
"use strict";
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { launch, newPage } = require("./browser");
const { livePage, until } = require("./live_page");
const { processTree, atRest } = require("./processor_time");

const args = process.argv.slice(2);
const option = (name, value) => {
  const at = args.indexOf(name);
  return at < 0 ? value : Number(args.splice(at, 2)[1]);
};
const runs = option("--runs", 1), seconds = option("--seconds", 10);
if (!args.length || args.some((a) => a.startsWith("-")) || !(runs >= 1) || !(seconds > 0)) {
  console.error("usage: node tests/web/measure_page.js [--runs N] [--seconds S] SITE...");
  process.exit(2);
}

// Opens what `what` names in a fresh browser and measures it; a line of shares in % of a core.
async function measure(site, what) {
  process.env.SITE = path.resolve(site);
  const browser = await launch();
  try {
    await atRest(browser.process().pid);
    if (what === "about:blank" || what === "static") {
      const page = await newPage(browser);
      await page.goto(what === "static" ? pathToFileURL(path.join(process.env.SITE, "index.html")).href : what, { waitUntil: "load" });
      await new Promise((r) => setTimeout(r, 2000));  // past the page's start
    } else {
      const page = await livePage(browser, `?program=${what}&clock=12:34:56.78`);
      await until(page, () => window.attractors.timing.firstPicture !== undefined, undefined, 30000);
    }
    const pid = browser.process().pid;
    const before = processTree(pid), start = Date.now();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const after = processTree(pid), elapsed = (Date.now() - start) / 1000;
    const shares = new Map();
    let total = 0, renderersMain = 0;
    for (const [p, now] of after) {
      // A process started meanwhile counts from its start.
      const then = before.get(p) || { time: 0, mainThread: 0 };
      const share = (now.time - then.time) / elapsed;
      total += share;
      if (now.kind === "renderer") renderersMain += (now.mainThread - then.mainThread) / elapsed;
      const key = now.kind + (before.has(p) ? "" : " (new)");
      shares.set(key, (shares.get(key) || 0) + share);
    }
    const percent = (x) => (x * 100).toFixed(1) + "%";
    const parts = [...shares].filter(([, s]) => s >= 0.0005).sort((a, b) => b[1] - a[1]).map(([k, s]) => `${k} ${percent(s)}`);
    console.log(`${path.basename(path.resolve(site))}\t${what}\ttotal ${percent(total)}\trenderers' main threads ${percent(renderersMain)}\t${parts.join(", ")}`);
  } finally {
    await browser.close();
  }
}

(async () => {
  for (let run = 0; run < runs; ++run)
    for (const site of args)
      for (const what of ["vortell", "miranth", ...(run === 0 ? ["static", "about:blank"] : [])]) await measure(site, what);
})().catch((e) => { console.error(String(e)); process.exit(1); });
