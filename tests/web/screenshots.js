// Screenshots of the pages as a person sees them: the atlas explorer (its
// grid and a picture's view) and, given a built site, the live page after its
// first picture.
//   node tests/web/screenshots.js OUT_DIR ATLAS_DIR [SITE_DIR]
"use strict";
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { launch, newPage } = require("./browser");

(async () => {
  const [out, atlas, site] = process.argv.slice(2);
  if (!out || !atlas) {
    console.error("usage: node screenshots.js OUT_DIR ATLAS_DIR [SITE_DIR]");
    process.exit(2);
  }
  require("node:fs").mkdirSync(out, { recursive: true });
  const browser = await launch();
  try {
    const page = await newPage(browser);
    const explorer = pathToFileURL(path.resolve(atlas, "explore.html")).href;
    await page.goto(explorer, { waitUntil: "load" });
    await page.waitForSelector("#grid figure");
    await page.evaluate(() => Promise.all([...document.images].slice(0, 12).map((i) => i.decode().catch(() => {}))));
    await page.screenshot({ path: path.join(out, "explorer-grid.png") });
    const first = await page.$eval("#grid figure a", (a) => a.getAttribute("href"));
    await page.goto(explorer + first, { waitUntil: "load" });
    await page.waitForSelector("#facts dl");
    await page.evaluate(() => document.querySelector("#view img")?.decode().catch(() => {}));
    await page.screenshot({ path: path.join(out, "explorer-view.png"), fullPage: true });
    console.log(`${out}/explorer-grid.png ${out}/explorer-view.png`);
    if (site) {
      for (const program of ["vortell", "miranth"]) {
        const live = pathToFileURL(path.resolve(site, "index.html")).href + `?program=${program}&seed=24319`;
        await page.goto(live, { waitUntil: "load" });
        await page.waitForFunction(() => window.attractors && window.attractors.pictures >= 1, { timeout: 60000 });
        await page.screenshot({ path: path.join(out, `live-${program}.png`) });
        console.log(`${out}/live-${program}.png`);
      }
    }
  } finally {
    await browser.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
