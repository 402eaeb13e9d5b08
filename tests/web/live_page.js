// The live page of a built site, as the browser tests drive it: a page that
// keeps each finished picture's pixels, the page's state, and waits on it.
"use strict";
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { newPage } = require("./browser");

// The address of the site's page with this query (SITE names the site).
const live = (query) => pathToFileURL(path.join(process.env.SITE, "index.html")).href + query;

// A page that keeps, for each picture the page reports finished, the canvas's
// pixels at that moment (base64 RGBA); `viewport` as puppeteer takes it.
async function livePage(inBrowser, query, viewport = null) {
  const page = await newPage(inBrowser);
  if (viewport) await page.setViewport(viewport);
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

module.exports = { live, livePage, state, until, running };
