// The live page in a real browser (Debian's Chromium, headless), from file://:
// both programs draw exactly the headless tool's first picture of a run, the
// address chooses and replays a run, keys end it as in the window, a fault
// shows the window's report, and the page keeps the window's pace cheaply.
// Needs SITE (the directory tools/web built) and GALLERY (attractor-gallery).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { pathToFileURL } = require("node:url");
const { launch, newPage, downloadInto } = require("./browser");
const { readPng } = require("./png");

const site = process.env.SITE, gallery = process.env.GALLERY;
assert.ok(site && fs.existsSync(path.join(site, "attractors.js")), "SITE must name a directory tools/web built");
assert.ok(gallery, "GALLERY must name the attractor-gallery binary");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "live-test-"));
const live = (query) => pathToFileURL(path.join(site, "index.html")).href + query;

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); fs.rmSync(work, { recursive: true, force: true }); });

// A page that keeps, for each picture the page reports finished, the canvas's
// pixels at that moment (base64 RGBA).
async function livePage(query, inBrowser = browser) {
  const page = await newPage(inBrowser);
  await page.evaluateOnNewDocument(() => {
    window.attractorsTestHooks = true;  // lets the page run the test pattern
    window.finishedPictures = {};
    window.finishedTitles = {};
    window.addEventListener("attractors-picture", (e) => {
      window.finishedTitles[e.detail] = window.attractors.title;
      const canvas = document.getElementById("screen");
      const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let text = "";
      for (let k = 0; k < rgba.length; k += 8192) text += String.fromCharCode(...rgba.subarray(k, k + 8192));
      window.finishedPictures[e.detail] = btoa(text);
    });
  });
  await page.goto(live(query), { waitUntil: "load" });
  return page;
}
const state = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.attractors)));
const until = (page, predicate, arg, timeout = 60000) => page.waitForFunction(predicate, { timeout, polling: 50 }, arg);
const running = (page) => until(page, () => window.attractors.status === "running");

// The processor time of a process and all its descendants, in seconds.
function cpuSeconds(pid) {
  const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  const children = new Map();
  let total = 0;
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8"); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    children.set(Number(entry), { parent: Number(fields[1]), time: (Number(fields[11]) + Number(fields[12])) / ticks });
  }
  const add = (p) => { total += children.get(p)?.time || 0; for (const [c, v] of children) if (v.parent === p) add(c); };
  add(pid);
  return total;
}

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
  for (const [query, words] of [["?program=vortell&seed=70000", "seed needs a whole number from 0 to 65535, not '70000'"],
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
  await until(page, () => window.attractors.status === "ended", undefined, 5000);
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
    await until(page, (c) => window.attractors.title === `test-pattern \u2014 key ${c}`, codes, 5000);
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
  await until(page, () => window.attractors.status === "fault", undefined, 5000);
  // The run has ended: the report stays, without its prompt for a key.
  assert.equal(await page.$eval("#report", (e) => e.textContent),
    "Illegal function call in module test-pattern at address load_bad_palette");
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

test("an atlas explorer's picture plays live from its view, the tool having copied the site into the atlas's live/", async () => {
  const atlas = path.join(work, "atlas");
  // The tool runs from the build tree, which holds the site the live tests use.
  execFileSync(gallery, ["vortell", "--seeds", "5-7", "--out", atlas]);
  for (const file of ["index.html", "page.js", "attractors.js"])
    assert.ok(fs.readFileSync(path.join(atlas, "live", file)).equals(fs.readFileSync(path.join(site, file))), file);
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

test("a wrong picture is refused in plain words, and a refused run names no key that ends it", async () => {
  const page = await livePage("?program=vortell&seed=5&picture=0");
  for (const [picture, shown] of [["0", "0"], ["-1", "-1"], ["abc", "abc"], ["1.5", "1.5"], ["9".repeat(40), "9".repeat(20) + "\u2026"]]) {
    await page.goto(live(`?program=vortell&seed=5&picture=${picture}`));
    await until(page, () => window.attractors.status === "refused");
    assert.equal((await state(page)).error, `picture needs a whole number from 1, not '${shown}'`);
    assert.match(await page.$eval("#status", (e) => e.textContent), /^picture needs a whole number from 1/);
    assert.equal(await page.$eval("#keys", (e) => e.textContent), "");
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the chooser lists the programs as they describe themselves, as an atlas has them; the test pattern needs the tests' hook", async () => {
  const atlas = path.join(work, "described");
  const described = [];
  for (const program of execFileSync(gallery, ["--list-programs"], { encoding: "utf8" }).trim().split("\n")) {
    execFileSync(gallery, [program, "--seeds", "0", "--out", path.join(atlas, program)]);
    described.push(JSON.parse(fs.readFileSync(path.join(atlas, program, "atlas.json"), "utf8")).description);
  }
  assert.deepEqual(described.map((d) => d.name), ["vortell", "miranth"]);
  const page = await newPage(browser);  // no test hooks
  await page.goto(live(""), { waitUntil: "load" });
  await until(page, () => window.attractors.status === "choose");
  assert.deepEqual(await page.$$eval("#programs li", (li) => li.map((e) => e.textContent)),
    described.map((d) => `${d.name}: ${d.about}. ${d.ends_by}`));
  await page.goto(live("?program=test-pattern"), { waitUntil: "load" });
  await until(page, () => window.attractors.status === "choose");
  assert.equal(await page.$eval("#title", (e) => e.textContent), "No program 'test-pattern': vortell or miranth");
  // A run names what ends it, as its description says.
  await page.goto(live("?program=miranth&seed=3"));
  await running(page);
  assert.equal(await page.$eval("#keys", (e) => e.textContent), described[1].ends_by);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("fast-forwarding shows its progress and names no picture on the way; a run that ends before says so", async () => {
  // What the page shows, at one moment.
  const shownNow = (page) => page.evaluate(() => ({ status: document.getElementById("status").textContent,
    statusHidden: document.getElementById("status").hidden, title: document.getElementById("title").textContent,
    progress: document.querySelector("#status progress") && document.querySelector("#status progress").value,
    pictures: window.attractors.pictures, fastUntil: window.attractors.fastUntil }));
  // A picture further than the run goes before a key ends it.
  const page = await livePage("?program=vortell&clock=12:34:56.78&picture=1000000");
  await until(page, () => window.attractors.pictures >= 2);
  const on = await shownNow(page);
  assert.equal(on.fastUntil, 999999);
  assert.equal(on.status, `Going flat out to picture 1000000: ${on.pictures} of the 999999 pictures before it done.`);
  assert.equal(on.progress, on.pictures);
  assert.match(on.title, /^vortell \u2014 seed \d+ \u00b7 12:34:56\.78 \u2014 going to picture 1000000$/);
  await page.keyboard.press("x");
  await until(page, () => window.attractors.status === "ended");
  const { pictures } = await state(page);
  assert.match(await page.$eval("#status", (e) => e.textContent),
    new RegExp(`^vortell has ended\\. It ended after picture ${pictures}, before picture 1000000\\.`));
  assert.match(await page.$eval("#title", (e) => e.textContent), /^vortell \u2014 seed \d+ \u00b7 12:34:56\.78 \u2014 ended$/);
  // There: the progress goes, and the title names the picture drawn.
  await page.goto(live("?program=vortell&clock=12:34:56.78&picture=3"));
  await until(page, () => / \u2014 picture 3$/.test(document.getElementById("title").textContent));
  const there = await shownNow(page);
  assert.deepEqual([there.fastUntil, there.statusHidden], [0, true]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("after a key ends a run the title names no picture; Alt and a key reach the program as the PC gives them", async () => {
  const page = await livePage("?program=vortell&seed=5");
  await until(page, () => / \u2014 picture 1$/.test(window.attractors.title));
  await page.keyboard.press("q");
  await until(page, () => window.attractors.status === "ended");
  assert.equal(await page.$eval("#title", (e) => e.textContent), `vortell \u2014 seed 5 \u00b7 ${(await state(page)).clock} \u2014 ended`);
  await page.goto(live("?program=test-pattern"));
  await running(page);
  for (const [key, codes] of [["KeyA", "0 30"], ["KeyZ", "0 44"], ["Digit1", "0 120"], ["Digit0", "0 129"], ["Minus", "0 130"]]) {
    await page.keyboard.down("Alt");
    await page.keyboard.press(key);
    await page.keyboard.up("Alt");
    await until(page, (c) => window.attractors.title === `test-pattern \u2014 key ${c}`, codes, 5000);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the footer runs another seed, fills the screen and saves the picture at 4:3, as --scale 3 writes it", async () => {
  const page = await livePage("?program=vortell&clock=12:34:56.78");
  await running(page);
  // The picture as the run finished it: saved at that moment.
  await page.evaluate(() => window.addEventListener("attractors-picture", () => document.getElementById("save").click(), { once: true }));
  const downloaded = (await downloadInto(page, path.join(work, "saved")))();
  const file = await downloaded;
  assert.equal(path.basename(file), "vortell-12.34.56.78-picture-0001.png");
  const got = readPng(file);
  const out = path.join(work, "scaled");
  execFileSync(gallery, ["vortell", "--clock", "12:34:56.78", "--scale", "3", "--out", out]);
  const expected = readPng(path.join(out, "vortell-12.34.56.78-picture-0001.png"));
  assert.deepEqual([got.width, got.height], [960, 720]);
  let differ = 0;
  for (let k = 0; k < got.rgba.length; ++k) if (got.rgba[k] !== expected.rgba[k]) ++differ;
  assert.equal(differ, 0, `${differ} bytes of the saved picture differ from --scale 3`);
  await page.click("#fullscreen");
  await until(page, () => document.fullscreenElement === document.getElementById("stage"), undefined, 5000);
  await page.evaluate(() => document.exitFullscreen());
  await page.type("#seed-input", "123");
  await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
  assert.match(page.url(), /\?program=vortell&seed=123$/);
  await running(page);
  assert.equal((await state(page)).seed, 123);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the live page links back to the explorer's view of the picture it plays", async () => {
  const atlas = path.join(work, "back");
  execFileSync(gallery, ["vortell", "--seeds", "8-9", "--out", atlas]);
  fs.cpSync(site, path.join(atlas, "live"), { recursive: true });
  const page = await newPage(browser);
  await page.goto(pathToFileURL(path.join(atlas, "explore.html")).href + "#seed=9&picture=1", { waitUntil: "load" });
  await page.waitForSelector("#live");
  await Promise.all([page.waitForNavigation(), page.click("#live")]);
  await until(page, () => window.attractors && window.attractors.status === "running");
  assert.equal(await page.$eval("#explorer", (a) => !a.hidden && a.getAttribute("href")), "../explore.html#seed=9&picture=1");
  await Promise.all([page.waitForNavigation(), page.click("#explorer")]);
  await page.waitForFunction(() => document.title === "vortell seed 9");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The processor time a page's run takes over `seconds`: the share of its
// main thread (the program, the canvas, the page) and of all of Chromium's
// processes (compositing and display too), in cores.
async function processorShare(page, inBrowser, seconds) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const metrics = async () => Object.fromEntries((await session.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const a = await metrics();
  const before = cpuSeconds(inBrowser.process().pid), start = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const b = await metrics();
  const cores = (cpuSeconds(inBrowser.process().pid) - before) / ((Date.now() - start) / 1000);
  await session.detach();
  return { mainThread: (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp), cores };
}

test("speed: the first picture draws within a second of loading, at the window's pace, on under 30% of a core", async () => {
  // A browser of its own, so that nothing else runs in it.
  const alone = await launch();
  const page = await livePage("?program=vortell&clock=12:34:56.78", alone);
  await until(page, () => window.attractors.timing.firstPicture !== undefined, undefined, 30000);
  const timing = (await state(page)).timing;
  const firstFrame = timing.firstFrame, firstPicture = timing.firstPicture;
  console.log(`# vortell: first frame ${firstFrame.toFixed(0)} ms and the first picture's first point ${firstPicture.toFixed(0)} ms after the page began`);
  assert.ok(firstFrame < 1000, `the first frame came ${firstFrame} ms after the page began`);
  assert.ok(firstPicture < 1000, `the first picture began to draw ${firstPicture} ms after the page began`);
  const shares = { vortell: await processorShare(page, alone, 5) };
  // The window's pace: a complete picture takes 7.3 s to draw.
  await until(page, () => window.finishedPictures[1] !== undefined, undefined, 30000);
  const drawn = await page.evaluate(() => performance.now() - window.attractors.timing.firstPicture);
  console.log(`# vortell: picture 1 drawn in ${(drawn / 1000).toFixed(2)} s`);
  assert.ok(drawn > 6000 && drawn < 10000, `picture 1 took ${drawn} ms to draw, not the window's 7.3 s`);
  assert.deepEqual(page.errors, []);
  await page.close();
  const other = await livePage("?program=miranth&clock=12:34:56.78", alone);
  await until(other, () => window.attractors.timing.firstPicture !== undefined, undefined, 30000);
  console.log(`# miranth: first frame ${(await state(other)).timing.firstFrame.toFixed(0)} ms and its first trial's first point ` +
    `${(await state(other)).timing.firstPicture.toFixed(0)} ms after the page began`);
  shares.miranth = await processorShare(other, alone, 5);
  for (const [program, share] of Object.entries(shares)) {
    console.log(`# ${program} drawing: the page's main thread busy ${(share.mainThread * 100).toFixed(1)}% of the time; ` +
      `all of Chromium's processes ${(share.cores * 100).toFixed(1)}% of a core`);
    assert.ok(share.cores < 0.3, `${program}: Chromium took ${(share.cores * 100).toFixed(0)}% of a core`);
  }
  assert.deepEqual(other.errors, []);
  await alone.close();
});
