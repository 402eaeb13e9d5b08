// The live page at &resolution=full in a real browser: the canvas's backing
// store is its box's device pixels (twice the box at a device scale factor
// of 2), and each finished picture is the poster of that size, pixel for
// pixel, as attractor-gallery poster draws it; the page's control switches
// it. Needs SITE (the directory tools/web built) and GALLERY (attractor-gallery).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { launch } = require("./browser");
const { livePage, until } = require("./live_page");
const { readPng } = require("./png");

const site = process.env.SITE, gallery = process.env.GALLERY;
assert.ok(site && fs.existsSync(path.join(site, "attractors.js")), "SITE must name a directory tools/web built");
assert.ok(gallery, "GALLERY must name the attractor-gallery binary");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "live-full-test-"));

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); fs.rmSync(work, { recursive: true, force: true }); });

const canvasSize = (page) => page.$eval("#screen", (c) => {
  const box = c.getBoundingClientRect();
  return { width: c.width, height: c.height, boxWidth: box.width, boxHeight: box.height };
});

// Picture 3: flat out through pictures 1 and 2 (the screen only), then drawn again.
for (const [program, seed, picture] of [["vortell", 5, 1], ["miranth", 7, 1], ["vortell", 5, 3]]) {
  test(`${program} picture ${picture}: at a device scale factor of 2 the finished picture is the poster of the canvas's device pixels`, async () => {
    const page = await livePage(browser, `?program=${program}&seed=${seed}&resolution=full` + (picture > 1 ? `&picture=${picture}` : ""),
      { width: 420, height: 420, deviceScaleFactor: 2 });
    // The page's thread draws the poster's chunks: waited on a minute at a time.
    for (let wait = 0; !(await page.evaluate((k) => window.finishedPictures[k] !== undefined, picture)); ++wait) {
      assert.ok(wait < 8, `no picture ${picture} in 8 minutes`);
      await until(page, (k) => window.finishedPictures[k] !== undefined, picture, 55000).catch(() => {});
    }
    const size = await canvasSize(page);
    // The box may lie across device pixels (the stage's height is what the footer leaves).
    assert.deepEqual([size.width, size.height], [Math.round(2 * size.boxWidth), Math.round(2 * size.boxHeight)], JSON.stringify(size));
    assert.ok(size.width > 320 && size.height > 200, JSON.stringify(size));
    const shown = Buffer.from(await page.evaluate((k) => window.finishedPictures[k], picture), "base64");

    const out = path.join(work, `${program}-${picture}-${size.width}x${size.height}.png`);
    execFileSync(gallery, ["poster", program, "--seed", String(seed), "--picture", String(picture), "--size", `${size.width}x${size.height}`,
      "--jobs", "2", "--out", out], { stdio: "inherit" });
    const poster = readPng(out);
    assert.deepEqual([poster.width, poster.height], [size.width, size.height]);
    assert.equal(shown.length, poster.rgba.length);
    let differ = 0;
    for (let k = 0; k < shown.length; ++k) differ += shown[k] !== poster.rgba[k];
    assert.equal(differ, 0, `${differ} components of the finished picture differ from the poster`);
    assert.equal(await page.$eval("#full", (c) => c.checked), true);
    await page.close();
  });
}

test("the default page keeps the 320 x 200 screen; the control switches to full resolution and back", async () => {
  const page = await livePage(browser, "?program=vortell&seed=5", { width: 420, height: 420, deviceScaleFactor: 2 });
  await until(page, () => window.attractors.status === "running");
  const size = await canvasSize(page);
  assert.deepEqual([size.width, size.height], [320, 200]);
  assert.equal(await page.$eval("#full", (c) => c.checked), false);
  await Promise.all([page.waitForNavigation(), page.click("#full")]);
  assert.match(page.url(), /\?program=vortell&seed=5&resolution=full$/);
  await until(page, () => window.attractors.status === "running");
  const full = await canvasSize(page);
  assert.deepEqual([full.width, full.height], [Math.round(2 * full.boxWidth), Math.round(2 * full.boxHeight)]);
  await Promise.all([page.waitForNavigation(), page.click("#full")]);
  assert.match(page.url(), /\?program=vortell&seed=5$/);
  await page.close();
});

test("a resolution the page has no such thing for is refused in plain words", async () => {
  const page = await livePage(browser, "?program=vortell&seed=5&resolution=4k");
  await until(page, () => window.attractors.status === "refused");
  assert.equal(await page.evaluate(() => window.attractors.error), "resolution needs full or screen, not '4k'");
  await page.close();
});
