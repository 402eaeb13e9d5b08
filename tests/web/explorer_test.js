// The atlas explorer in a real browser (Debian's Chromium, headless), from
// file://: on a rendered atlas it filters, sorts, jumps to a seed and opens a
// picture's view with what the catalogue says; on a whole-seed catalogue of
// 65,536 seeds it stays quick and never holds more than a page of pictures.
// Needs GALLERY (the attractor-gallery binary) and WRITE_PAGES (write_atlas_pages).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync, spawnSync } = require("node:child_process");
const { pathToFileURL } = require("node:url");
const { launch, newPage, downloadInto } = require("./browser");
const { readPng } = require("./png");

const gallery = process.env.GALLERY;
assert.ok(gallery, "GALLERY must name the attractor-gallery binary");
assert.ok(process.env.WRITE_PAGES, "WRITE_PAGES must name the write_atlas_pages binary");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-test-"));
const atlas = path.join(work, "atlas");
execFileSync(gallery, ["vortell", "--seeds", "0-99", "--jobs", "2", "--out", atlas], { stdio: "inherit" });
const catalogue = fs.readFileSync(path.join(atlas, "catalogue.jsonl"), "utf8").trim().split("\n").map((l) => JSON.parse(l));
const explorer = pathToFileURL(path.join(atlas, "explore.html")).href;

const hasLivePage = (dir) => ["index.html", "page.js", "attractors.js"].every((f) => fs.existsSync(path.join(dir, "live", f)));

let browser, page;
test.before(async () => { browser = await launch(); page = await newPage(browser); });
test.after(async () => { await browser.close(); fs.rmSync(work, { recursive: true, force: true }); });
test.afterEach(() => { assert.deepEqual(page.errors.splice(0), [], "errors on the page"); });

// What the grid shows: each figure's seed and caption, and its picture file.
const shown = () => page.$$eval("#grid figure", (figures) => figures.map((f) => ({
  seed: Number(f.dataset.seed), caption: f.querySelector("figcaption").textContent,
  src: f.querySelector("img") && decodeURI(f.querySelector("img").getAttribute("src")), sought: f.classList.contains("sought"),
})));
// The page draws what its address names when the address changes, on
// hashchange, a moment after the address itself: a listener added after the
// page's own runs once that drawing is done and records the address drawn.
// A test reads the grid only once `drawn` has seen the address it awaits drawn.
const trackDrawing = () => page.evaluate(() => {
  window.drawnHash = location.hash;
  window.addEventListener("hashchange", () => { window.drawnHash = location.hash; });
});
const drawn = (part) => page.waitForFunction((v) => location.hash.includes(v) && window.drawnHash === location.hash, {}, part);
const select = async (id, value) => {
  await page.select(id, value);
  await drawn(encodeURIComponent(value).replace(/%2D/g, "-"));
};
// A fresh load each time: from the explorer itself, a new address that differs
// only in its fragment would be a hashchange on the page as it was.
const open = async (hash = "") => {
  await page.goto("about:blank");
  await page.goto(explorer + hash, { waitUntil: "load" });
  await page.waitForSelector("#grid figure, #view:not([hidden]) h2, #view:not([hidden]) p");
  await trackDrawing();
};

test("the first page shows the first 60 pictures in seed order, each its own PNG and ending", async () => {
  await open();
  const figures = await shown();
  assert.deepEqual(figures.map((f) => f.seed), catalogue.slice(0, 60).map((l) => l.seed));
  figures.forEach((f, k) => {
    assert.equal(f.src, catalogue[k].file);
    assert.match(f.caption, new RegExp(`^seed ${catalogue[k].seed} · trial ${catalogue[k].trial} · ` +
      (catalogue[k].end === "limit" ? "finished" : `${catalogue[k].end.replace("_", " ")} at ${catalogue[k].iteration}`)));
  });
  assert.match(await page.$eval("#summary", (e) => e.textContent), /^100 of 100 pictures shown/);
  // Loaded at 4:3 from the 320 × 200 file, sharp.
  const img = await page.$eval("#grid img", async (i) => { await i.decode(); const r = i.getBoundingClientRect();
    return { w: i.naturalWidth, h: i.naturalHeight, ratio: r.width / r.height, rendering: getComputedStyle(i).imageRendering }; });
  assert.deepEqual([img.w, img.h, img.rendering], [320, 200, "pixelated"]);
  assert.ok(Math.abs(img.ratio - 4 / 3) < 0.01, `thumbnail ratio ${img.ratio}`);
});

test("filters by ending and by symmetry order, as the catalogue counts them", async () => {
  await open();
  const unfinished = catalogue.filter((l) => l.end !== "limit");
  assert.ok(unfinished.length > 0 && unfinished.length < catalogue.length, "the atlas has both kinds");
  await select("#filter-end", "unfinished");
  assert.deepEqual((await shown()).map((f) => f.seed), unfinished.map((l) => l.seed).slice(0, 60));
  await select("#filter-end", "finished");
  const finished = catalogue.filter((l) => l.end === "limit");
  assert.match(await page.$eval("#summary", (e) => e.textContent), new RegExp(`^${finished.length} of 100 `));
  await select("#filter-symmetry", "4");
  const both = finished.filter((l) => l.symmetry_order === 4).map((l) => l.seed);
  assert.deepEqual((await shown()).map((f) => f.seed), both.slice(0, 60));
  (await shown()).forEach((f) => assert.match(f.caption, / · finished · .* · order 4$/));
});

test("sorts by Lyapunov exponent and by trial, ties in seed order", async () => {
  await open("#sort=-lyapunov");
  const byLyapunov = [...catalogue].sort((a, b) => b.lyapunov - a.lyapunov || a.seed - b.seed).map((l) => l.seed);
  const seeds = (await shown()).map((f) => f.seed);
  assert.deepEqual(seeds.slice(0, 10), byLyapunov.slice(0, 10));
  await select("#sort", "trial");
  const byTrial = [...catalogue].sort((a, b) => a.trial - b.trial || a.seed - b.seed).map((l) => l.seed);
  assert.deepEqual((await shown()).map((f) => f.seed), byTrial.slice(0, 60));
  // The second page goes on where the first ended.
  await page.click("nav.pages a:nth-of-type(1)");  // "next ›" is the first live link on page 1
  await drawn("page=2");
  assert.deepEqual((await shown()).map((f) => f.seed), byTrial.slice(60, 100));
});

test("jumps to a seed's page and marks it; a filtered-out seed clears the filters; an absent seed is named", async () => {
  await open();
  await page.type("#jump-seed", "77");
  await page.click("#jump");
  await drawn("sought=77");
  let figures = await shown();
  assert.deepEqual(figures.filter((f) => f.sought).map((f) => f.seed), [77]);
  assert.equal(figures[0].seed, 60);  // page 2 in seed order
  const hidden = catalogue.find((l) => l.end === "limit");
  await select("#filter-end", "unfinished");
  await page.$eval("#jump-seed", (e) => { e.value = ""; });
  await page.type("#jump-seed", String(hidden.seed));
  await page.click("#jump");
  await drawn(`sought=${hidden.seed}`);
  figures = await shown();
  assert.deepEqual(figures.filter((f) => f.sought).map((f) => f.seed), [hidden.seed]);
  assert.match(await page.$eval("#note", (e) => e.textContent), /not among the filtered pictures: the filters are cleared/);
  assert.equal(await page.$eval("#filter-end", (e) => e.value), "all");
  await page.$eval("#jump-seed", (e) => { e.value = ""; });
  await page.type("#jump-seed", "4000");
  await page.click("#jump");
  await page.waitForFunction(() => document.getElementById("note").textContent.includes("4000"));
  assert.equal(await page.$eval("#note", (e) => e.textContent), "Seed 4000 is not in this atlas (seeds 0-99).");
});

test("a picture's view: large at 4:3, how it ended, its numbers, the commands and the live link", async () => {
  const line = catalogue.find((l) => l.end !== "limit");
  await open();
  await page.click(`#grid figure[data-seed="${line.seed}"] a`);
  await page.waitForSelector("#facts dl");
  const view = await page.$eval("#view", (v) => {
    const img = v.querySelector("img"), r = img.getBoundingClientRect();
    const facts = {};
    v.querySelectorAll("dt").forEach((dt) => { facts[dt.textContent] = dt.nextElementSibling.textContent; });
    return { src: decodeURI(img.getAttribute("src")), width: r.width, ratio: r.width / r.height, facts,
      coefficients: [...v.querySelectorAll("td")].map((td) => Number(td.textContent)),
      live: v.querySelector("#live") && v.querySelector("#live").getAttribute("href"),
      noLive: v.querySelector("#no-live") && v.querySelector("#no-live").textContent, title: document.title };
  });
  assert.equal(view.src, line.file);
  assert.ok(view.width >= 640 && Math.abs(view.ratio - 4 / 3) < 0.01, `view ${view.width} wide, ratio ${view.ratio}`);
  assert.equal(view.title, `vortell seed ${line.seed}`);
  assert.equal(view.facts["Run"], `seed ${line.seed}, started at ${line.clock}`);
  assert.equal(view.facts["Picture"], `1, from trial ${line.trial}`);
  assert.equal(view.facts["How it ended"],
    `${line.end.replace("_", " ")} at iteration ${line.iteration} of 61001, before it was finished`);
  assert.equal(view.facts["Lyapunov exponent"], `${line.lyapunov} bits an iteration`);
  assert.match(view.facts["Symmetry order"], new RegExp(`^${line.symmetry_order}`));
  assert.deepEqual(view.coefficients, line.coefficients);
  assert.equal(view.facts["In the window"], `vortell --seed ${line.seed}`);
  assert.equal(view.facts["As a PNG"], `attractor-gallery vortell --seed ${line.seed} --pictures 1 --out DIR`);
  // The live link when the tool found the web page to copy into the atlas (built or installed), else a note.
  if (hasLivePage(atlas)) assert.equal(view.live, `live/index.html?program=vortell&seed=${line.seed}&from=explorer`);
  else assert.deepEqual([view.live, view.noLive && /no copy of the web page/.test(view.noLive)], [null, true]);
  // Next and back by keys, as the grid's order goes.
  const next = catalogue[catalogue.indexOf(line) + 1];
  await page.keyboard.press("ArrowRight");
  await page.waitForFunction((s) => document.title === `vortell seed ${s}`, {}, next.seed);
  await page.keyboard.press("Escape");
  await page.waitForSelector("#grid figure.sought");
  assert.deepEqual((await shown()).filter((f) => f.sought).map((f) => f.seed), [next.seed]);
});

const note = () => page.$eval("#note", (e) => e.textContent);

test("back from a view goes to the grid's page that holds the picture now on view", async () => {
  // From a shared address of a picture on page 2, and after → twice from the last of page 1.
  for (const [hash, presses, seed] of [["#seed=77&picture=1", 0, 77], ["#seed=59&picture=1", 2, 61], ["#sort=-trial&seed=3&picture=1", 0, 3]]) {
    await open(hash);
    await page.waitForSelector("#view nav a");
    for (let k = 0; k < presses; ++k) {
      const before = await page.title();
      await page.keyboard.press("ArrowRight");
      await page.waitForFunction((t) => document.title !== t, {}, before);
    }
    assert.equal(await page.title(), `vortell seed ${seed}`);
    await page.keyboard.press("Escape");
    await page.waitForFunction((s) => document.querySelector(`#grid figure.sought[data-seed="${s}"]`), {}, seed);
    const order = hash.includes("sort=-trial")
      ? [...catalogue].sort((a, b) => b.trial - a.trial || a.seed - b.seed).map((l) => l.seed) : catalogue.map((l) => l.seed);
    const pageOf = Math.floor(order.indexOf(seed) / 60) + 1;
    assert.deepEqual((await shown()).map((f) => f.seed), order.slice((pageOf - 1) * 60, pageOf * 60), hash);
  }
});

test("a jump to no seed, to a seed out of range or to text says what was wrong and replaces the last note", async () => {
  await open();
  const jumpTo = async (text, words) => {
    await page.$eval("#jump-seed", (e) => { e.type = "text"; e.value = ""; });  // so that any text can be typed
    await page.type("#jump-seed", text);
    await page.click("#jump");
    await page.waitForFunction((w) => document.getElementById("note").textContent === w, {}, words);
  };
  await jumpTo("4000", "Seed 4000 is not in this atlas (seeds 0-99).");
  await jumpTo("70000", "There is no seed 70000: seeds are 0\u201365535.");
  await jumpTo("-3", "\u201c-3\u201d is not a seed: seeds are whole numbers 0\u201365535.");
  await jumpTo("", "Give a seed number, 0\u201365535.");
  // A jump that works clears the note.
  await jumpTo("5", "");
  await drawn("sought=5");
  assert.deepEqual((await shown()).filter((f) => f.sought).map((f) => f.seed), [5]);
});

test("an address with what this atlas has no pictures for says so and shows the atlas", async () => {
  for (const [hash, named] of [["#end=zzz", "end=zzz"], ["#symmetry=99&page=2", "symmetry=99"], ["#sort=colour", "sort=colour"],
    ["#page=x&trial-min=abc", "page=x, trial-min=abc"], ["#seed=zzz&picture=1", "seed=zzz"]]) {
    await open(hash);
    await page.waitForFunction(() => document.getElementById("note").textContent !== "");
    assert.match(await note(), new RegExp(`^The address has ${named}, which this atlas has no pictures for`), hash);
    assert.ok((await shown()).length > 0, `${hash}: no pictures shown`);
    assert.equal(await page.$eval("#view", (v) => v.hidden), true);
    assert.ok(!(await page.evaluate(() => location.hash)).includes(named.split("=")[0] + "=" + named.split("=")[1].split(",")[0]),
      `${hash}: the address keeps what was wrong`);
    // The menus hold this atlas's choices.
    assert.ok((await page.$$eval("#filter-end option", (o) => o.length)) >= 3);
  }
  // What was wrong is left out, what was right is kept.
  await open("#symmetry=99&page=2");
  await page.waitForFunction(() => location.hash === "#page=2" && window.drawnHash === location.hash);
  assert.equal((await shown())[0].seed, 60);
});

test("range filters narrow the grid, and every choice of the menus counts what it would show", async () => {
  await open();
  const setRange = async (id, value) => {
    await page.$eval(`#${id}`, (e, v) => { e.value = v; e.dispatchEvent(new Event("change")); }, value);
  };
  const counted = () => page.$$eval("#filter-end option, #filter-symmetry option", (os) => Object.fromEntries(os.map((o) => [o.parentNode.id + ":" + o.value, o.text])));
  // The endings count what the other filters let through, the orders what the ending does too.
  const expectCounts = async (lines, withEnding = lines) => {
    const texts = await counted();
    const finished = lines.filter((l) => l.end === "limit").length;
    assert.equal(texts["filter-end:all"], `any (${lines.length})`);
    assert.equal(texts["filter-end:finished"], `finished (${finished})`);
    assert.equal(texts["filter-end:unfinished"], `not finished (${lines.length - finished})`);
    for (const end of new Set(catalogue.map((l) => l.end).filter((e) => e !== "limit")))
      assert.equal(texts[`filter-end:${end}`], `${end.replace(/_/g, " ")} (${lines.filter((l) => l.end === end).length})`);
    for (const order of new Set(catalogue.map((l) => l.symmetry_order)))
      assert.equal(texts[`filter-symmetry:${order}`], `${order} (${withEnding.filter((l) => l.symmetry_order === order).length})`);
  };
  await expectCounts(catalogue);
  await setRange("trial-max", "20");
  await drawn("trial-max=20");
  let expected = catalogue.filter((l) => l.trial <= 20);
  assert.deepEqual((await shown()).map((f) => f.seed), expected.map((l) => l.seed).slice(0, 60));
  await expectCounts(expected);
  await setRange("lyapunov-min", "0.1");
  await drawn("lyapunov-min=0.1");
  expected = expected.filter((l) => l.lyapunov >= 0.1);
  assert.match(await page.$eval("#summary", (e) => e.textContent), new RegExp(`^${expected.length} of 100 `));
  await expectCounts(expected);
  // The ending iteration, up to 5000: only pictures that ended early.
  await setRange("trial-max", "");
  await setRange("lyapunov-min", "");
  await setRange("iteration-max", "5000");
  await page.waitForFunction(() => location.hash === "#iteration-max=5000" && window.drawnHash === location.hash);
  expected = catalogue.filter((l) => l.iteration <= 5000);
  assert.ok(expected.length > 0 && expected.every((l) => l.end !== "limit"));
  assert.deepEqual((await shown()).map((f) => f.seed), expected.map((l) => l.seed).slice(0, 60));
  // Within the ending, each symmetry order counts its own.
  await select("#filter-end", expected[0].end);
  await expectCounts(expected, expected.filter((l) => l.end === expected[0].end));
  await setRange("lyapunov-max", "abc");
  await page.waitForFunction(() => document.getElementById("note").textContent.includes("abc"));
  assert.equal(await note(), "\u201cabc\u201d is not a number: give one such as 0.25 or 1000.");
});

test("the arrow keys turn the grid's pages; a random picture comes from those shown", async () => {
  await open();
  await page.keyboard.press("ArrowRight");
  await drawn("page=2");
  assert.equal((await shown())[0].seed, 60);
  await page.keyboard.press("ArrowRight");  // the last page: stays
  await page.keyboard.press("ArrowLeft");
  await page.waitForFunction(() => !location.hash.includes("page=") && window.drawnHash === location.hash);
  assert.equal((await shown())[0].seed, 0);
  await select("#filter-end", "unfinished");
  const unfinished = new Set(catalogue.filter((l) => l.end !== "limit").map((l) => l.seed));
  for (let k = 0; k < 5; ++k) {
    await page.click("#random");
    await page.waitForSelector("#view:not([hidden]) h2");
    const seed = Number(/seed=(\d+)/.exec(await page.evaluate(() => location.hash))[1]);
    assert.ok(unfinished.has(seed), `random seed ${seed} is not among the filtered`);
    assert.equal(await page.title(), `vortell seed ${seed}`);
    await page.keyboard.press("Escape");
    // The grid drawn again (the hidden one still holds the last sought figure).
    await page.waitForFunction(() => !location.hash.includes("seed=") && window.drawnHash === location.hash);
  }
});

test("a view copies its link and downloads its picture at 4:3, as --scale 3 writes it", async () => {
  const line = catalogue.find((l) => l.end === "limit");
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (t) => { window.copied = t; } } });
  });
  await page.goto("about:blank");  // a new document, which the script above sees
  await open(`#seed=${line.seed}&picture=1`);
  await page.waitForSelector("#copy-link");
  await page.click("#copy-link");
  await page.waitForFunction(() => document.getElementById("view-note").textContent === "The link is copied.");
  assert.equal(await page.evaluate(() => window.copied), `${explorer}#seed=${line.seed}&picture=1`);
  const downloads = path.join(work, "downloads");
  const downloaded = (await downloadInto(page, downloads))();
  await page.click("#download");
  const file = await downloaded;
  assert.equal(path.basename(file), line.file.replace(/\.png$/, "-960x720.png"));
  const out = path.join(work, "scaled");
  execFileSync(gallery, ["vortell", "--seed", String(line.seed), "--scale", "3", "--out", out]);
  const expected = readPng(path.join(out, fs.readdirSync(out).find((f) => f.endsWith(".png"))));
  const got = readPng(file);
  assert.deepEqual([got.width, got.height], [960, 720]);
  let differ = 0;
  for (let k = 0; k < got.rgba.length; ++k) if (got.rgba[k] !== expected.rgba[k]) ++differ;
  assert.equal(differ, 0, `${differ} bytes of the download differ from --scale 3`);
});

test("an atlas written where no web page is found links none, and says why and what to do", async () => {
  // The tool away from its build tree finds only an installed page.
  const tool = path.join(work, "bin", "attractor-gallery");
  fs.mkdirSync(path.dirname(tool));
  fs.copyFileSync(gallery, tool);
  fs.chmodSync(tool, 0o755);
  const bare = path.join(work, "bare");
  const run = spawnSync(tool, ["vortell", "--seeds", "5-7", "--out", bare], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  await page.goto(pathToFileURL(path.join(bare, "explore.html")).href + "#seed=6&picture=1", { waitUntil: "load" });
  await page.waitForSelector("#facts dl");
  const live = await page.$eval("#facts", (f) => ({ link: !!f.querySelector("#live"), note: f.querySelector("#no-live") && f.querySelector("#no-live").textContent }));
  if (hasLivePage(bare)) assert.deepEqual(live, { link: true, note: null });  // installed on this machine
  else {
    // What installs the page, in the place this build's tool looks, rather than tools/web of a source tree;
    // the run says it too, before its last line.
    const advice = "install (the package attractors-web, which puts the web page in|the web page in) " +
      "/\\S*/share/attractor-gallery/web\\b.*, then run the atlas's command again";
    assert.equal(live.link, false);
    assert.match(live.note, new RegExp("^this atlas has no copy of the web page: none was built or installed when it was " +
      "written \\(" + advice + "\\)$"));
    const lines = run.stderr.trim().split("\n");
    assert.match(lines[lines.length - 2], new RegExp("^attractor-gallery: no live page in " + path.join(bare, "live") +
      " for the explorer to link: " + advice + "$"));
  }
});

test("a picture's view in an atlas of posters links its poster; an atlas without posters links none", async () => {
  const posters = path.join(work, "posters");
  execFileSync(gallery, ["vortell", "--seeds", "3-4", "--poster-size", "64x48", "--out", posters]);
  const posterLink = async (url) => {
    await page.goto(url, { waitUntil: "load" });
    await page.waitForSelector("#facts dl");
    return page.$eval("#facts", (f) => f.querySelector("#poster") &&
      { href: f.querySelector("#poster").getAttribute("href"), said: f.querySelector("#poster").parentNode.textContent });
  };
  const link = await posterLink(pathToFileURL(path.join(posters, "explore.html")).href + "#seed=4&picture=1");
  assert.deepEqual(link, { href: "posters/vortell-seed-00004-picture-0001.png",
    said: "posters/vortell-seed-00004-picture-0001.png (64 \u00d7 48)" });
  const poster = readPng(path.join(posters, link.href));
  assert.deepEqual([poster.width, poster.height], [64, 48]);
  assert.equal(await posterLink(explorer + "#seed=4&picture=1"), null);
});

test("a whole-seed catalogue of 65,536 seeds stays quick and holds one page of pictures", async () => {
  const big = path.join(work, "big");
  execFileSync("node", [path.join(__dirname, "make_big_atlas.js"), big]);
  execFileSync(process.env.WRITE_PAGES, [big]);
  // The made-up catalogue has no pictures: their files are missing, and only they.
  page.on("console", () => { page.errors = page.errors.filter((e) => !/Failed to load resource: net::ERR_FILE_NOT_FOUND/.test(e)); });
  const url = pathToFileURL(path.join(big, "explore.html")).href;
  const timed = async (what, action, ready) => {
    const start = Date.now();
    await action();
    await page.waitForFunction(ready, { timeout: 20000 });
    const ms = Date.now() - start;
    console.log(`# 65,536 seeds: ${what} in ${ms} ms`);
    return ms;
  };
  const loaded = await timed("the first page shown", () => page.goto(url, { waitUntil: "domcontentloaded" }),
    () => document.querySelectorAll("#grid figure").length === 60);
  await trackDrawing();
  assert.ok(loaded < 5000, `the first page took ${loaded} ms`);
  assert.match(await page.$eval("#summary", (e) => e.textContent), /^65536 of 65536 pictures shown/);
  const filtered = await timed("filtered to order 9, not finished", async () => {
    await page.select("#filter-end", "unfinished");
    await page.select("#filter-symmetry", "9");
  }, () => location.hash.includes("symmetry=9") && window.drawnHash === location.hash);
  // Order 9 is seed % 8 == 7; not finished: seed % 10 is 5 or 7, or a fault (which has no order).
  const expected = Array.from({ length: 65536 }, (_, s) => s).filter((s) => s % 8 === 7 && (s % 10 === 5 || s % 10 === 7) && s % 997 !== 13);
  assert.deepEqual((await shown()).map((f) => f.seed), expected.slice(0, 60));
  assert.match(await page.$eval("#summary", (e) => e.textContent), new RegExp(`^${expected.length} of 65536 `));
  const sorted = await timed("sorted by Lyapunov exponent", () => page.select("#sort", "-lyapunov"),
    () => location.hash.includes("sort=-lyapunov") && window.drawnHash === location.hash);
  const jumped = await timed("jumped to seed 65535", async () => {
    await page.select("#filter-end", "all");
    await page.select("#filter-symmetry", "all");
    await page.type("#jump-seed", "65535");
    await page.click("#jump");
  }, () => location.hash.includes("sought=65535") && document.querySelector("figure.sought"));
  for (const [what, ms] of [["filtering", filtered], ["sorting", sorted], ["jumping", jumped]])
    assert.ok(ms < 3000, `${what} took ${ms} ms`);
  assert.ok((await page.$$("#grid img")).length <= 60, "more than a page of pictures");
  // A view, opened afresh, reads only the detail file of its seed's 256, and shows one picture.
  await page.goto("about:blank");
  await timed("the view of seed 40000 opened afresh", () => page.goto(url + "#seed=40000&picture=1"),
    () => document.querySelector("#facts dl"));
  const scripts = await page.$$eval("script[src]", (s) => s.map((e) => e.getAttribute("src")));
  assert.deepEqual(scripts, ["explore-index.js", "explore-seeds-39936.js"]);
  assert.equal((await page.$$("img")).length, 1);
  assert.equal(await page.$eval("#view dd", (e) => e.textContent), "seed 40000, started at 11:06:40.00");
});
