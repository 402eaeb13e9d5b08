// The live page: runs vortell or miranth (attractors.js, WebAssembly) on the
// canvas at the window's pace. The address chooses the run:
//   ?program=vortell&seed=24319   or   ?program=miranth&clock=12:34:56.78
// with neither seed nor clock, the time of day, as the programs take it;
// &picture=N goes flat out to the end of picture N-1 and on from there at the
// pace. window.attractors tells the tests (and the curious) how the run goes.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const params = new URLSearchParams(location.search);
  const program = params.get("program");
  const state = window.attractors = {
    program, status: "loading", title: "", trials: 0, pictures: 0, seed: null, clock: null,
    report: null, error: null, timing: { start: performance.now() },
  };
  const tell = (name, detail) => window.dispatchEvent(new CustomEvent("attractors-" + name, { detail }));

  // The largest 4:3 box of the stage, centred: black margins around it.
  function fit() {
    const stage = $("stage");
    let w = stage.clientWidth, h = Math.floor(w * 3 / 4);
    if (h > stage.clientHeight) { h = stage.clientHeight; w = Math.floor(h * 4 / 3); }
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    const report = $("report");
    report.style.left = canvas.offsetLeft + "px";
    report.style.top = canvas.offsetTop + "px";
  }
  window.addEventListener("resize", fit);

  // An address of this page: ?program=vortell&clock=12:34:56.78 (the colons as they are).
  const address = (changes) => {
    let query = "?program=" + encodeURIComponent(program);
    for (const [k, v] of Object.entries(changes))
      if (v !== null && v !== undefined) query += "&" + k + "=" + encodeURIComponent(v).replace(/%3A/g, ":");
    return location.pathname + query;
  };
  const link = (href, text) => "<a href=\"" + href.replace(/&/g, "&amp;") + "\">" + text + "</a>";

  function showStatus(html) {
    const status = $("status");
    status.innerHTML = html;
    status.hidden = false;
  }

  if (program !== "vortell" && program !== "miranth" && program !== "test-pattern") {
    canvas.hidden = true;
    $("choose").hidden = false;
    if (program !== null) $("title").textContent = "No program \u201c" + program + "\u201d: vortell or miranth";
    state.status = "choose";
    return;
  }
  const stopKeys = { vortell: "Any key ends it.", miranth: "Escape ends it after the trial on view.", "test-pattern": "Escape ends it." };
  $("keys").textContent = stopKeys[program];
  fit();

  // The page's side of the screen (web/web_screen.cpp and web_main.cpp).
  const page = {
    present(rgba) {
      context.putImageData(new ImageData(rgba, 320, 200), 0, 0);
      if (state.timing.firstFrame === undefined) state.timing.firstFrame = performance.now();
    },
    title(text) {
      state.title = text;
      $("title").textContent = text;
      document.title = text;
      // A picture's number in the title: the first draw of picture 1 (or trial 1).
      if (state.timing.firstPicture === undefined && / \u2014 (picture|trial) 1$/.test(text))
        state.timing.firstPicture = performance.now();
    },
    trialEnded() {
      ++state.trials;
      // The title's picture number at a trial's end: the picture that trial
      // finished is on the canvas now.
      const m = / \u2014 picture (\d+)$/.exec(state.title);
      const picture = m ? Number(m[1]) : 0;
      if (picture > state.pictures) {
        state.pictures = picture;
        if (picture > 1) $("replay").innerHTML = replayLinks(picture);
        tell("picture", picture);
      }
    },
    started(clock, seed) {
      state.status = "running";
      state.clock = clock;
      state.seed = seed;
      state.timing.started = performance.now();
      if (seed >= 0) $("replay").innerHTML = replayLinks(0);
      canvas.focus();
    },
    ended(status) {
      state.status = status === 0 ? "ended" : "fault";
      const again = runAddress();
      const ending = status === 0 ? program + " has ended." : program + " ended on a fault.";
      showStatus("<p>" + ending + "</p><button id=\"again\">Run it again</button> <button id=\"new\">A new run</button>");
      $("again").onclick = () => { location.href = again; };
      $("new").onclick = () => { location.href = address({}); };
      tell("ended", status);
    },
    fault(report) {
      state.report = report;
      const box = $("report");
      box.textContent = report.replace(/\n+$/, "");
      box.hidden = false;
      fit();
    },
    refused(why) {
      state.status = "refused";
      state.error = why.replace(/--(clock|seed)/g, "$1");
      $("title").textContent = program + ": " + state.error;
      showStatus("<p>" + state.error.replace(/</g, "&lt;") + "</p><button id=\"new\">A new run</button>");
      $("new").onclick = () => { location.href = address({}); };
    },
  };

  // The run as the address gives it again: by seed when it was chosen so,
  // else by its clock.
  const runAddress = (picture) => params.has("seed") && !params.has("clock")
    ? address({ seed: state.seed, picture }) : address({ clock: state.clock, picture });
  function replayLinks(picture) {
    let html = "Replay: " + link(runAddress(), runAddress().replace(/^.*\?/, "?"));
    if (picture > 1) html += " \u00b7 " + link(runAddress(picture), "picture " + picture);
    return html;
  }

  // Keys as poll_key reports them on the PC: a character, or 0 and a scan code.
  const scanCodes = { ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73,
    PageDown: 81, Insert: 82, Delete: 83, F11: 133, F12: 134 };
  for (let f = 1; f <= 10; ++f) scanCodes["F" + f] = 58 + f;
  const characters = { Escape: 27, Enter: 13, Backspace: 8, Tab: 9 };
  function pcKey(e) {
    if (e.key in characters) return [characters[e.key], 0];
    if (e.key in scanCodes) return [0, scanCodes[e.key]];
    if ([...e.key].length !== 1) return null;  // Shift, Control and the like alone
    const code = e.key.codePointAt(0);
    if (e.ctrlKey && /^[a-z]$/i.test(e.key)) return [code & 31, 0];
    return [code < 128 ? code : 63, 0];  // any other character counts as a key: "?"
  }
  document.addEventListener("keydown", (e) => {
    if (state.status !== "running" || e.metaKey || e.altKey || e.repeat) return;
    const key = pcKey(e);
    if (!key) return;
    e.preventDefault();
    Module._web_push_key(key[0], key[1]);
  });

  window.Module = {
    arguments: [program, params.get("clock") || "", params.get("seed") || "", params.get("picture") || "0"],
    page,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => { state.status = "aborted"; state.error = String(what); showStatus("<p>The program stopped: " + what + "</p>"); },
  };
  const script = document.createElement("script");
  script.src = "attractors.js";
  script.onerror = () => { state.status = "missing"; showStatus("<p>attractors.js is missing: build the page with tools/web.</p>"); };
  document.body.appendChild(script);
})();
