// The poster module's worker, after the module (web/CMakeLists.txt): the
// explorer's messages, answered:
//   {start: {program, seed, picture, width, height, depth, out}} → {started: chunks} or {failed: why}
//   {draw: [first, end]}  → {drawn: end − first}   (chunks on this worker's canvas)
//   {samples: true}       → {samples: buffer}      (this canvas, for another to merge)
//   {merge: buffer}       → {merged: true}         (the highest mark of each sample kept)
//   {png: true}           → {png: buffer}          (the finished file)
const text = (s) => {
  const bytes = new TextEncoder().encode(s + "\0");
  const at = Module._malloc(bytes.length);
  HEAPU8.set(bytes, at);
  return at;
};
const textAt = (at) => new TextDecoder().decode(HEAPU8.subarray(at, HEAPU8.indexOf(0, at)));
const samples = () => new Uint16Array(HEAPU8.buffer, Module._poster_samples(), Module._poster_sample_count());

const answers = {
  start({ program, seed, picture, width, height, depth, out }) {
    const name = text(program), file = text(out);
    const chunks = Module._poster_start(name, seed, picture, width, height, depth, file);
    Module._free(name);
    Module._free(file);
    if (chunks > 0) return { started: chunks, trial: Module._poster_trial() };
    return { failed: textAt(Module._poster_error()) };
  },
  draw([first, end]) {
    Module._poster_draw(first, end);
    return { drawn: end - first };
  },
  samples() {
    const copy = samples().slice();
    return [{ samples: copy.buffer }, [copy.buffer]];
  },
  merge(buffer) {
    const mine = samples(), theirs = new Uint16Array(buffer);
    for (let k = 0; k < mine.length; ++k) if (theirs[k] > mine[k]) mine[k] = theirs[k];
    return { merged: true };
  },
  png() {
    const size = Module._poster_png();
    const bytes = HEAPU8.slice(Module._poster_png_bytes(), Module._poster_png_bytes() + size);
    return [{ png: bytes.buffer }, [bytes.buffer]];
  },
};

self.onmessage = async (e) => {
  await posterReady;
  const [name, value] = Object.entries(e.data)[0];
  try {
    const answer = answers[name](value);
    if (Array.isArray(answer)) self.postMessage(answer[0], answer[1]);
    else self.postMessage(answer);
  } catch (error) {
    self.postMessage({ failed: String(error) });
  }
};
