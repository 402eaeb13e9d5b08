// The poster module's worker (web/CMakeLists.txt): before the module, the
// promise of its runtime, which the explorer's messages wait for.
var posterReady = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
