// The live page's pace and cost in a real browser (Debian's Chromium,
// headless): the first picture begins within a second of loading, draws at
// the window's pace, redraws the canvas five times a second and takes under
// 20% of a core. Timed by the wall clock, so run alone (RUN_SERIAL). Needs
// SITE (the directory tools/web built).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { launch } = require("./browser");
const { cpuSeconds, atRest } = require("./processor_time");
const { livePage, state, until } = require("./live_page");

assert.ok(process.env.SITE && fs.existsSync(path.join(process.env.SITE, "attractors.js")), "SITE must name a directory tools/web built");

// The processor time a page's run takes over `seconds`: the share of its
// main thread (the program, the canvas, the page) and of all of Chromium's
// processes (compositing and display too), in cores; and how often the
// canvas was redrawn, each redraw composited and displayed by the browser.
async function processorShare(page, inBrowser, seconds) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const metrics = async () => Object.fromEntries((await session.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  await page.evaluate(() => {
    const shown = Module.page, present = shown.present;
    window.redraws = 0;
    window.picturesBefore = window.attractors.pictures;
    shown.present = (...frame) => { ++window.redraws; return present.apply(shown, frame); };
  });
  const a = await metrics();
  const before = cpuSeconds(inBrowser.process().pid), start = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const b = await metrics();
  const elapsed = (Date.now() - start) / 1000;
  const cores = (cpuSeconds(inBrowser.process().pid) - before) / elapsed;
  const { redraws, finished } = await page.evaluate(() => ({ redraws: window.redraws, finished: window.attractors.pictures - window.picturesBefore }));
  await session.detach();
  return { mainThread: (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp), cores, redraws, finished, elapsed };
}

// A browser of its own, so that nothing else runs in it; closed however the test ends.
let alone;
test.after(async () => { if (alone) await alone.close(); });

test("speed: the first picture draws within a second of loading, at the window's pace, on under 20% of a core", async () => {
  // Done with its own start.
  alone = await launch();
  await atRest(alone.process().pid);
  const page = await livePage(alone, "?program=vortell&clock=12:34:56.78");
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
  const other = await livePage(alone, "?program=miranth&clock=12:34:56.78");
  await until(other, () => window.attractors.timing.firstPicture !== undefined, undefined, 30000);
  console.log(`# miranth: first frame ${(await state(other)).timing.firstFrame.toFixed(0)} ms and its first trial's first point ` +
    `${(await state(other)).timing.firstPicture.toFixed(0)} ms after the page began`);
  shares.miranth = await processorShare(other, alone, 5);
  for (const [program, share] of Object.entries(shares)) {
    console.log(`# ${program} drawing: the page's main thread busy ${(share.mainThread * 100).toFixed(1)}% of the time; ` +
      `all of Chromium's processes ${(share.cores * 100).toFixed(1)}% of a core; the canvas redrawn ${(share.redraws / share.elapsed).toFixed(1)} times a second`);
    assert.ok(share.cores < 0.2, `${program}: Chromium took ${(share.cores * 100).toFixed(0)}% of a core`);
    // Five redraws a second (and one for each picture finished, at once),
    // each costing the browser about 0.45% of a core; no fewer than two, so
    // that the picture is seen to grow (unless one finished, and is held).
    assert.ok((share.finished > 0 || share.redraws >= 2 * share.elapsed) && share.redraws <= 6 * share.elapsed + share.finished,
      `${program}: the canvas was redrawn ${share.redraws} times in ${share.elapsed.toFixed(1)} s of drawing, ${share.finished} pictures finished`);
  }
  assert.deepEqual(other.errors, []);
});
