// The live page in a real browser (Debian's Chromium, headless), from file://:
// both programs draw exactly the headless tool's first picture of a run, the
// address chooses and replays a run, keys end it as in the window, and a
// fault shows the window's report. (Its pace and cost: live_speed_test.js.)
// Needs SITE (the directory tools/web built) and GALLERY (attractor-gallery).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { pathToFileURL } = require("node:url");
const { launch, newPage } = require("./browser");
const { live, livePage: livePageIn, state, until, running } = require("./live_page");
const { readPng } = require("./png");

const site = process.env.SITE, gallery = process.env.GALLERY;
assert.ok(site && fs.existsSync(path.join(site, "attractors.js")), "SITE must name a directory tools/web built");
assert.ok(gallery, "GALLERY must name the attractor-gallery binary");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "live-test-"));

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); fs.rmSync(work, { recursive: true, force: true }); });
const livePage = (query) => livePageIn(browser, query);

// The headless tool's picture `picture` of the same run, as RGBA.
function galleryPicture(program, clock, picture = 1) {
  const out = path.join(work, `${program}-${clock.replace(/:/g, ".")}-${picture}`);
  execFileSync(gallery, [program, "--clock", clock, "--pictures", String(picture), "--out", out]);
  const file = fs.readdirSync(out).find((f) => f.endsWith(`-picture-${String(picture).padStart(4, "0")}.png`));
  return readPng(path.join(out, file));
}

test("both programs draw the headless tool's pictures exactly, at two clocks each, and from &picture=N on", async () => {
  const runs = [["vortell", "12:34:56.78", 1], ["vortell", "00:07:16.03", 1], ["miranth", "12:34:56.78", 1],
    ["miranth", "21:05:09.44", 1], ["vortell", "12:34:56.78", 3]];
  // All at once, each at the window's pace (the last flat out to the end of its picture 2).
  const pages = await Promise.all(runs.map(([program, clock, picture]) =>
    livePage(`?program=${program}&clock=${clock}` + (picture > 1 ? `&picture=${picture}` : ""))));
  await Promise.all(pages.map((page, k) => until(page, (n) => window.finishedPictures[n] !== undefined, runs[k][2], 90000)));
  for (let k = 0; k < runs.length; ++k) {
    const [program, clock, picture] = runs[k];
    const shown = Buffer.from(await pages[k].evaluate((n) => window.finishedPictures[n], picture), "base64");
    const expected = galleryPicture(program, clock, picture);
    assert.equal(shown.length, expected.rgba.length, `${program} ${clock}: the canvas is not 320 × 200`);
    let differ = 0;
    for (let i = 0; i < shown.length; ++i) if (shown[i] !== expected.rgba[i]) ++differ;
    assert.equal(differ, 0, `${program} ${clock} picture ${picture}: ${differ} bytes of the canvas differ from the headless PNG`);
    assert.match(await pages[k].evaluate((n) => window.finishedTitles[n], picture),
      new RegExp(`^${program} \u2014 seed \\d+ \u00b7 ${clock} \u2014 picture ${picture}$`));
    assert.deepEqual(pages[k].errors, []);
    await pages[k].close();
  }
});

test("the address chooses a run by seed or clock and the page shows the address that replays it", async () => {
  const page = await livePage("?program=vortell&seed=24319");
  await running(page);
  let s = await state(page);
  assert.equal(s.seed, 24319);
  assert.match(await page.$eval("#title", (e) => e.textContent), new RegExp(`^vortell \u2014 seed 24319 \u00b7 ${s.clock}`));
  const replay = await page.$eval("#replay a", (a) => a.getAttribute("href"));
  assert.match(replay, /\?program=vortell&seed=24319$/);
  // The clock form of the same run names the same seed; with neither, the time of day.
  await page.goto(live(`?program=vortell&clock=${s.clock}`));
  await running(page);
  assert.equal((await state(page)).seed, 24319);
  assert.match(await page.$eval("#replay a", (a) => a.getAttribute("href")), new RegExp(`\\?program=vortell&clock=${s.clock.replace(/[.]/g, "\\.")}$`));
  await page.goto(live("?program=miranth"));
  await running(page);
  s = await state(page);
  const now = await page.evaluate(() => { const d = new Date(); return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds(); });
  const [h, m, sec] = s.clock.split(":").map(Number);
  assert.ok(Math.abs(h * 3600 + m * 60 + sec - now) <= 2, `clock ${s.clock} is not the time of day`);
  // A wrong address is refused in plain words.
  for (const [query, words] of [["?program=vortell&seed=70000", "seed needs a whole number 0-65535, not '70000'"],
    ["?program=vortell&clock=25:00:00.00", "clock needs a time of day HH:MM:SS.CC, not '25:00:00.00'"],
    ["?program=vortell&seed=1&clock=00:00:00.00", "clock and seed exclude each other"]]) {
    await page.goto(live(query));
    await until(page, () => window.attractors.status === "refused");
    assert.equal((await state(page)).error, words);
  }
  await page.goto(live("?program=fractal"));
  assert.match(await page.$eval("#title", (e) => e.textContent), /No program .fractal.: vortell or miranth/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("any key ends vortell; miranth takes other keys and ends on Escape; an ended run offers a new one", async () => {
  const page = await livePage("?program=vortell&seed=5");
  await running(page);
  await page.keyboard.press("q");
  await until(page, () => window.attractors.status === "ended");
  assert.match(await page.$eval("#status", (e) => e.textContent), /^vortell has ended\.Run it again\s*A new run$/);
  await Promise.all([page.waitForNavigation(), page.click("#again")]);
  assert.match(page.url(), /\?program=vortell&seed=5$/);
  await running(page);

  await page.goto(live("?program=miranth&seed=5"));
  await running(page);
  await page.keyboard.press("a");
  await page.keyboard.press("ArrowLeft");
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await state(page)).status, "running");
  await page.keyboard.press("Escape");
  // Escape is read at the next trial's start.
  await until(page, () => window.attractors.status === "ended", undefined, 30000);
  await Promise.all([page.waitForNavigation(), page.click("#new")]);
  assert.match(page.url(), /\?program=miranth$/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("keys reach the program as PC keys; a fault shows the window's report over the picture", async () => {
  const page = await livePage("?program=test-pattern");
  await running(page);
  for (const [key, codes] of [["ArrowUp", "0 72"], ["a", "97"], ["Enter", "13"], ["F1", "0 59"], ["Tab", "9"]]) {
    await page.keyboard.press(key);
    await until(page, (c) => window.attractors.title === `test-pattern \u2014 key ${c}`, codes);
  }
  // The bands of the default palette: colour 1 at the top left is (0, 0, 170).
  assert.deepEqual(await page.$eval("#screen", (c) => [...c.getContext("2d").getImageData(0, 0, 1, 1).data]), [0, 0, 170, 255]);
  // The canvas: the largest 4:3 box of the stage, centred, sharp.
  const box = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect(), s = document.getElementById("stage").getBoundingClientRect();
    return { ratio: r.width / r.height, left: r.left - s.left, right: s.right - r.right, top: r.top - s.top,
      bottom: s.bottom - r.bottom, rendering: getComputedStyle(c).imageRendering };
  });
  assert.ok(Math.abs(box.ratio - 4 / 3) < 0.01, `canvas ratio ${box.ratio}`);
  assert.ok(Math.abs(box.left - box.right) <= 1 && Math.abs(box.top - box.bottom) <= 1 && Math.min(box.top, box.left) < 1,
    `canvas not centred in the stage: ${JSON.stringify(box)}`);
  assert.equal(box.rendering, "pixelated");
  await page.keyboard.press("f");
  await until(page, () => window.attractors.status === "fault");
  assert.equal(await page.$eval("#report", (e) => e.textContent),
    "Illegal function call in module test-pattern at address load_bad_palette\n\nHit any key to return to system");
  assert.ok(await page.$eval("#report", (e) => !e.hidden && e.getBoundingClientRect().width > 100));
  assert.match(await page.$eval("#status", (e) => e.textContent), /ended on a fault/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the site runs from a static server as from file://", async () => {
  const http = require("node:http");
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, "http://localhost").pathname) || "index.html";
    const file = path.join(site, name);
    if (!fs.existsSync(file)) { response.writeHead(404).end(); return; }
    const types = { ".html": "text/html", ".js": "text/javascript" };
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  try {
    const page = await newPage(browser);
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?program=miranth&seed=7`, { waitUntil: "load" });
    await until(page, () => window.attractors.status === "running" && window.attractors.timing.firstFrame !== undefined);
    assert.equal((await state(page)).seed, 7);
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    server.close();
  }
});

test("an atlas explorer's picture plays live from its view, with the site in the atlas's live/", async () => {
  const atlas = path.join(work, "atlas");
  execFileSync(gallery, ["vortell", "--seeds", "5-7", "--out", atlas]);
  fs.cpSync(site, path.join(atlas, "live"), { recursive: true });
  const page = await newPage(browser);
  await page.goto(pathToFileURL(path.join(atlas, "explore.html")).href + "#seed=6&picture=1", { waitUntil: "load" });
  await page.waitForSelector("#live");
  await Promise.all([page.waitForNavigation(), page.click("#live")]);
  await until(page, () => window.attractors && window.attractors.status === "running");
  assert.equal((await state(page)).seed, 6);
  assert.match(await page.$eval("#title", (e) => e.textContent), /^vortell \u2014 seed 6 \u00b7 /);
  assert.deepEqual(page.errors, []);
  await page.close();
});

