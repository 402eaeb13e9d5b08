// Debian's Chromium, headless, in a fresh profile, driven by puppeteer-core
// (which never downloads a browser of its own). CHROMIUM names the browser;
// otherwise chromium from PATH.
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const puppeteer = require("puppeteer-core");

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// A browser of its own for each test file; close() removes its profile.
// `fileAccess` false: pages from file:// may read no other file, as a
// browser started plainly has it.
async function launch({ fileAccess = true } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "attractors-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", `--user-data-dir=${profile}`,
    "--window-size=1280,1000"];
  if (fileAccess) args.push("--allow-file-access-from-files");
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    defaultViewport: { width: 1280, height: 1000 }, protocolTimeout: 60000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page whose errors fail the test.
async function newPage(browser) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") page.errors.push(m.text()); });
  return page;
}

// Lets the page download into `dir`; resolves, once the page has downloaded
// a whole file there, to its path (waiting for it, never for a fixed time).
async function downloadInto(page, dir) {
  fs.mkdirSync(dir, { recursive: true });
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir, eventsEnabled: true });
  return () => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no download into ${dir}`)), 30000);
    const names = new Map();
    session.on("Browser.downloadWillBegin", (e) => names.set(e.guid, e.suggestedFilename));
    session.on("Browser.downloadProgress", (e) => {
      if (e.state === "completed") { clearTimeout(timer); resolve(path.join(dir, names.get(e.guid))); }
      if (e.state === "canceled") { clearTimeout(timer); reject(new Error("the download was cancelled")); }
    });
  });
}

module.exports = { launch, newPage, downloadInto };
