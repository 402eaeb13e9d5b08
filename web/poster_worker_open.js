// The explorer's poster worker: the WebAssembly module (web/poster_main.cpp) and its
// messages, whole, as a function that the explorer runs in Web Workers from its text
// (a worker made so runs from file:// as from a server).
function attractorPosterWorker() {
