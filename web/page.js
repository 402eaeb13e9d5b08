// The live page: runs vortell or miranth (attractors.js, WebAssembly) on the
// canvas at the window's pace. The address chooses the run:
//   ?program=vortell&seed=24319   or   ?program=miranth&clock=12:34:56.78
// with neither seed nor clock, the time of day, as the programs take it;
// &picture=N goes flat out to the end of picture N-1 and on from there at the
// pace; &resolution=full draws each picture again at the canvas's device
// pixels (as a poster of that size), the run as ever; &from=explorer (the atlas explorer's link) links back to its view.
// The programs, what they draw and what ends them come from the module.
// window.attractors tells the tests (and the curious) how the run goes.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const screen = document.createElement("canvas");  // the 320 × 200 screen, at full resolution
  [screen.width, screen.height] = [320, 200];
  const params = new URLSearchParams(location.search);
  const program = params.get("program");
  let full = params.get("resolution") === "full";
  const state = window.attractors = {
    program, status: "loading", title: "", trials: 0, pictures: 0, seed: null, clock: null, fastUntil: 0,
    programs: [], report: null, error: null, timing: { start: performance.now() }, full,
  };
  const tell = (name, detail) => window.dispatchEvent(new CustomEvent("attractors-" + name, { detail }));
  const escapeHtml = (s) => String(s).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" }[c]));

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
  // At full resolution the backing store is the box's device pixels, as the
  // browser lays the box out (the stage's size settles after the footer's).
  if (full) {
    new ResizeObserver(fit).observe($("stage"));
    new ResizeObserver(([e]) => {
      const dw = Math.round(e.contentRect.width * devicePixelRatio), dh = Math.round(e.contentRect.height * devicePixelRatio);
      if (canvas.width !== dw || canvas.height !== dh) [canvas.width, canvas.height] = [dw, dh];
    }).observe(canvas);
  }
  document.addEventListener("fullscreenchange", fit);

  // An address of this page: ?program=vortell&clock=12:34:56.78 (the colons as they are).
  const address = (changes, name = program) => {
    let query = "?program=" + encodeURIComponent(name);
    for (const [k, v] of Object.entries(changes))
      if (v !== null && v !== undefined) query += "&" + k + "=" + encodeURIComponent(v).replace(/%3A/g, ":");
    if (full) query += "&resolution=full";
    if (params.get("from") === "explorer") query += "&from=explorer";
    return location.pathname + query;
  };
  const link = (href, text) => "<a href=\"" + escapeHtml(href) + "\">" + text + "</a>";

  function showStatus(html) {
    const status = $("status");
    status.innerHTML = html;
    status.hidden = false;
  }
  function setTitle(text) {
    clearTimeout(titles.timer);
    titles.timer = 0;
    $("title").textContent = text;
    // The tab's goes through the browser's own process, which takes about 1% of
    // a core for a few new titles a second: it names the run and its pictures,
    // not each trial of miranth's search.
    const tab = text.replace(/ \u2014 trial \d+$/, "");
    if (document.title !== tab) document.title = tab;
    titles.shown = performance.now();
  }
  // The run's titles, at most four a second: miranth's search names trials
  // by the hundred, and each new title costs the browser 1–2% of a core. The
  // last one always shows. While drawing it waits for the canvas's next
  // redraw (within 250 ms), so that both are shown in one frame, not two.
  const titles = { shown: -Infinity, timer: 0, latest: "" };
  function runTitle(text) {
    titles.latest = text;
    const wait = Math.max(titles.shown + 250 - performance.now(), state.status === "running" ? 250 : 0);
    if (wait <= 0) setTitle(text);
    else if (!titles.timer) titles.timer = setTimeout(() => setTitle(titles.latest), wait);
  }
  // "vortell — seed 24319 · 12:34:56.78" of "… — picture 3".
  const runLabel = () => state.title.replace(/ \u2014 (picture|trial) \d+$/, "");

  // The screen as a 4:3 monitor shows it, at three times its width: each
  // screen row a run of 3 or 4 rows, as the headless tool's --scale 3 writes it.
  function monitorCanvas(scale = 3) {
    const width = 320 * scale, height = 240 * scale;
    const start = (i, length, count) => Math.floor((i * length + count - 1) / count);
    const out = document.createElement("canvas");
    out.width = width;
    out.height = height;
    const o = out.getContext("2d");
    o.imageSmoothingEnabled = false;
    for (let y = 0; y < 200; ++y) {
      const top = start(y, height, 200);
      o.drawImage(canvas, 0, y, 320, 1, 0, top, width, start(y + 1, height, 200) - top);
    }
    return out;
  }
  function savePicture() {
    if (full) return saveCanvas(canvas, program + "-" + (state.clock || "").replace(/:/g, ".") + "-" + canvas.width + "x" + canvas.height + ".png");
    const m = / \u2014 (picture|trial) (\d+)$/.exec(state.title);
    const name = program + "-" + (state.clock || "").replace(/:/g, ".") + (m ? "-" + m[1] + "-" + m[2].padStart(4, "0") : "") + ".png";
    saveCanvas(monitorCanvas(), name);
  }
  function saveCanvas(from, name) {
    from.toBlob((blob) => {
      const a = document.createElement("a");
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    }, "image/png");
  }

  // The chooser: the programs as the module describes them.
  function choose(why) {
    canvas.hidden = true;
    $("choose").hidden = false;
    $("programs").innerHTML = state.programs.map((p) => "<li>" + link(address({}, p.name), escapeHtml(p.name)) + ": " +
      escapeHtml(p.about) + ". " + escapeHtml(p.ends_by) + "</li>").join("");
    if (why) setTitle(why.charAt(0).toUpperCase() + why.slice(1));
    state.status = "choose";
  }

  // The page's side of the screen (web/web_screen.cpp and web_main.cpp).
  const page = {
    programs(list) { state.programs = list; },
    present(rgba) {
      if (full) {
        // The screen between full drawings, stretched over the canvas's pixels.
        screen.getContext("2d").putImageData(new ImageData(rgba, 320, 200), 0, 0);
        context.imageSmoothingEnabled = false;
        context.drawImage(screen, 0, 0, canvas.width, canvas.height);
      } else {
        context.putImageData(new ImageData(rgba, 320, 200), 0, 0);
      }
      if (titles.timer && performance.now() - titles.shown >= 250) setTitle(titles.latest);
      if (state.timing.firstFrame === undefined) state.timing.firstFrame = performance.now();
    },
    presentFull(rgba, width, height) {
      if (width === canvas.width && height === canvas.height) context.putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    canvasWidth: () => canvas.width,
    canvasHeight: () => canvas.height,
    title(text) {
      state.title = text;
      // Flat out, the pictures on the way are not shown: nor named.
      runTitle(state.fastUntil ? runLabel() + " \u2014 going to picture " + (state.fastUntil + 1) : text);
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
        if (state.fastUntil) {
          if (picture >= state.fastUntil) {
            state.fastUntil = 0;
            $("status").hidden = true;
            setTitle(state.title);
          } else {
            showFastProgress();
          }
        }
      }
    },
    started(clock, seed, endsBy, fastUntil) {
      state.status = "running";
      state.clock = clock;
      state.seed = seed;
      state.fastUntil = fastUntil;
      state.timing.started = performance.now();
      $("keys").textContent = endsBy;
      if (seed >= 0) $("replay").innerHTML = replayLinks(0);
      if (fastUntil) showFastProgress();
      canvas.focus();
    },
    ended(status) {
      state.status = status === 0 ? "ended" : "fault";
      $("keys").textContent = "";
      // The fault's report stays; its prompt for a key has been answered.
      if (state.report !== null) $("report").textContent = state.report.replace(/\s*\n[^\n]*\n*$/, "");
      if (state.clock) setTitle(runLabel() + " \u2014 ended");
      const again = runAddress();
      let ending = status === 0 ? program + " has ended." : program + " ended on a fault.";
      if (state.fastUntil) ending += " It ended after picture " + state.pictures + ", before picture " + (state.fastUntil + 1) + ".";
      showStatus("<p>" + escapeHtml(ending) + "</p><button id=\"again\">Run it again</button> <button id=\"new\">A new run</button>");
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
      setTitle(program + ": " + state.error);
      showStatus("<p>" + escapeHtml(state.error) + "</p><button id=\"new\">A new run</button>");
      $("new").onclick = () => { location.href = address({}); };
    },
    choose,
  };

  function showFastProgress() {
    const before = state.fastUntil;
    showStatus("<p>Going flat out to picture " + (before + 1) + ": " + state.pictures + " of the " + before +
      (before === 1 ? " picture" : " pictures") + " before it done.</p><progress max=\"" + before + "\" value=\"" +
      state.pictures + "\"></progress>");
  }

  // The run as the address gives it again: by seed when it was chosen so,
  // else by its clock.
  const runAddress = (picture) => params.has("seed") && !params.has("clock")
    ? address({ seed: state.seed, picture }) : address({ clock: state.clock, picture });
  function replayLinks(picture) {
    let html = "Replay: " + link(runAddress(), escapeHtml(runAddress().replace(/^.*\?/, "?")));
    if (picture > 1) html += " \u00b7 " + link(runAddress(picture), "picture " + picture);
    return html;
  }

  // Keys as poll_key reports them on the PC: a character, or 0 and a scan code.
  const scanCodes = { ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73,
    PageDown: 81, Insert: 82, Delete: 83, F11: 133, F12: 134 };
  for (let f = 1; f <= 10; ++f) scanCodes["F" + f] = 58 + f;
  const characters = { Escape: 27, Enter: 13, Backspace: 8, Tab: 9 };
  // Alt with a letter key gives that key's scan code (by its place, as e.code
  // names it), with a key of the digit row 120 … 131.
  const letterCodes = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
  function altKey(code) {
    let m = /^Key([A-Z])$/.exec(code);
    if (m) return [0, letterCodes[m[1].charCodeAt(0) - 65]];
    m = /^Digit(\d)$/.exec(code);
    if (m) return [0, 120 + (Number(m[1]) + 9) % 10];
    return { Minus: [0, 130], Equal: [0, 131] }[code] || null;
  }
  function pcKey(e) {
    if (e.key in characters) return [characters[e.key], 0];
    if (e.key in scanCodes) return [0, scanCodes[e.key]];
    // Alt, but not AltGr, which types characters on many layouts.
    if (e.altKey && !e.getModifierState("AltGraph")) return altKey(e.code);
    if ([...e.key].length !== 1) return null;  // Shift, Control and the like alone
    const code = e.key.codePointAt(0);
    if (e.ctrlKey && /^[a-z]$/i.test(e.key)) return [code & 31, 0];
    return [code < 128 ? code : 63, 0];  // any other character counts as a key: "?"
  }
  document.addEventListener("keydown", (e) => {
    if (state.status !== "running" || e.metaKey || e.repeat || e.target.tagName === "INPUT") return;
    const key = pcKey(e);
    if (!key) return;
    e.preventDefault();
    Module._web_push_key(key[0], key[1]);
  });

  // The footer's own controls: another seed, full screen, the picture as a
  // file, and back to the atlas explorer that linked this run.
  $("seed-form").onsubmit = () => { location.href = address({ seed: $("seed-input").value.trim() }); return false; };
  $("fullscreen").onclick = () => { $("stage").requestFullscreen().catch(() => {}); };
  $("save").onclick = savePicture;
  $("full").checked = full;
  $("full").onchange = () => { full = $("full").checked; location.href = state.clock ? runAddress() : address({}); };
  if (params.get("from") === "explorer" && program) {
    const back = $("explorer");
    back.hidden = false;
    back.onclick = () => {
      const m = / \u2014 picture (\d+)$/.exec(state.title);
      back.href = "../explore.html#" + (state.seed >= 0 ? "seed=" + state.seed + "&picture=" + (m ? m[1] : params.get("picture") || 1) : "");
    };
    back.href = "../explore.html" + (params.has("seed") ? "#seed=" + encodeURIComponent(params.get("seed")) +
      "&picture=" + encodeURIComponent(params.get("picture") || 1) : "");
  }
  fit();

  // Only the page's tests run the test pattern: they set this before the page loads.
  const hooks = window.attractorsTestHooks === true ? "test-hooks" : "";
  window.Module = {
    arguments: [program || "", params.get("clock") || "", params.get("seed") || "", params.get("picture") || "", hooks,
      params.get("resolution") || ""],
    page,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => { state.status = "aborted"; state.error = String(what); showStatus("<p>The program stopped: " + escapeHtml(what) + "</p>"); },
  };
  const script = document.createElement("script");
  script.src = "attractors.js";
  script.onerror = () => { state.status = "missing"; showStatus("<p>attractors.js is missing: build the page with tools/web.</p>"); };
  document.body.appendChild(script);
})();
