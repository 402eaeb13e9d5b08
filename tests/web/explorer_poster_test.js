// The explorer's "Download poster" in a real browser, from file:// as a
// browser started plainly allows it: the atlas's copy of the web page draws
// the poster in Web Workers, and the file it gives is the native command's,
// byte for byte, for both programs. Needs GALLERY (the
// attractor-gallery binary) and the built site (the web_site fixture), which
// the tool copies into each atlas's live/.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { pathToFileURL } = require("node:url");
const { launch, newPage, downloadInto } = require("./browser");

const gallery = process.env.GALLERY;
assert.ok(gallery, "GALLERY must name the attractor-gallery binary");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "explorer-poster-test-"));

let browser, page;
test.before(async () => { browser = await launch({ fileAccess: false }); page = await newPage(browser); });
test.after(async () => { await browser.close(); fs.rmSync(work, { recursive: true, force: true }); });
test.afterEach(() => { assert.deepEqual(page.errors.splice(0), [], "errors on the page"); });

// An atlas of a few seeds, with the web page in its live/, and its first picture that is not a fault.
function atlasOf(program) {
  const atlas = path.join(work, program);
  execFileSync(gallery, [program, "--seeds", "0-3", "--jobs", "2", "--out", atlas], { stdio: "inherit" });
  assert.ok(fs.existsSync(path.join(atlas, "live", "poster.js")), "live/poster.js in the atlas");
  const lines = fs.readFileSync(path.join(atlas, "catalogue.jsonl"), "utf8").trim().split("\n").map((l) => JSON.parse(l));
  return { atlas, line: lines.find((l) => l.file !== null) };
}
const openView = async (atlas, seed, picture) => {
  await page.goto("about:blank");
  await page.goto(pathToFileURL(path.join(atlas, "explore.html")).href + `#seed=${seed}&picture=${picture}`, { waitUntil: "load" });
  await page.waitForSelector("#poster-download");
};

for (const program of ["vortell", "miranth"]) {
  test(`${program}: the poster from the browser is the command's, byte for byte`, async () => {
    const { atlas, line } = atlasOf(program);
    await openView(atlas, line.seed, line.picture);
    // The progress bar's values as the workers report their chunks: each
    // change's old value (the last, the full bar's, is replaced as the PNG is written).
    await page.evaluate(() => {
      window.progressSeen = [];
      const bar = document.getElementById("poster-progress");
      new MutationObserver((changes) => {
        for (const c of changes) if (c.attributeName === "value" && c.oldValue !== null) window.progressSeen.push(Number(c.oldValue));
      }).observe(bar, { attributes: true, attributeOldValue: true });
    });
    await page.$eval("#poster-size", (input) => { input.value = "640x360"; });
    const downloads = path.join(work, program + "-downloads");
    const downloaded = (await downloadInto(page, downloads))();
    await page.click("#poster-download");
    const file = await downloaded;
    const name = `${program}-seed-${String(line.seed).padStart(5, "0")}-picture-${String(line.picture).padStart(4, "0")}-640x360.png`;
    assert.equal(path.basename(file), name);

    const native = path.join(work, program + "-native");
    fs.mkdirSync(native);
    execFileSync(gallery, ["poster", program, "--seed", String(line.seed), "--picture", String(line.picture),
      "--size", "640x360", "--jobs", "2", "--out", name], { cwd: native, stdio: "inherit" });
    const ours = fs.readFileSync(file), theirs = fs.readFileSync(path.join(native, name));
    assert.equal(ours.length, theirs.length, "the files' sizes");
    assert.ok(ours.equals(theirs), "the poster's bytes differ from the command's");

    // The bar went from none to all of the chunks; the note names the command.
    const seen = await page.evaluate(() => window.progressSeen);
    const chunks = await page.$eval("#poster-progress", (b) => b.max);
    assert.ok(chunks > 1 && seen.length >= 3, `progress seen: ${JSON.stringify(seen)} of ${chunks}`);
    assert.deepEqual([seen[0], seen[seen.length - 1]], [0, chunks]);
    assert.ok(seen.every((v, k) => k === 0 || v >= seen[k - 1]), `progress seen: ${JSON.stringify(seen)}`);
    assert.match(await page.$eval("#view-note", (n) => n.textContent),
      new RegExp(`attractor-gallery poster ${program} --seed ${line.seed} --picture ${line.picture} --size 640x360`));
    assert.equal(await page.$eval("#poster-download", (b) => b.disabled), false);
  });
}

test("a size that cannot be a poster is refused on the page, with the command that draws any size", async () => {
  const { atlas, line } = atlasOf("vortell");
  await openView(atlas, line.seed, line.picture);
  assert.equal(await page.$eval("#poster-size", (i) => i.value), "3840x2160");  // the default
  for (const size of ["0x100", "640", "20000x100", "640x360x2"]) {
    await page.$eval("#poster-size", (input, v) => { input.value = v; }, size);
    await page.click("#poster-download");
    assert.match(await page.$eval("#view-note", (n) => n.textContent), /^A poster's size is WxH.*--size WxH draws any size\.$/, size);
    assert.equal(await page.$eval("#poster-progress", (b) => b.hidden), true);
  }
});
