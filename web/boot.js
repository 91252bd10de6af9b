// Starts the game in the page: one tab at a time, the documents folder in IndexedDB, the asset
// packages (what the intro and the menu need before the first frame, the rest after it), sound
// from the first touch, and the options a test or a player gives in the address.
"use strict";

const notice = (text) => { document.getElementById("notice").textContent = text; };
const query = new URLSearchParams(location.search);
const documents = "/plenwick/documents";

function gameArguments() {
  const args = ["--documents", documents, "--caches", "/plenwick-caches", "--temp", "/tmp/plenwick",
                "--assets", "/assets", "--model", "Browser"];
  // the page's own address options, each one a binary option of the same name
  for (const name of ["service", "sync-service", "ui-language", "locale-country", "now", "device-id"])
    if (query.has(name)) args.push("--" + name, query.get(name));
  if (!query.has("ui-language") && navigator.language) args.push("--ui-language", navigator.language.replace("-", "_"));
  if (!query.has("locale-country")) {
    const region = (navigator.language || "").split("-")[1];
    if (region && region.length === 2) args.push("--locale-country", region.toUpperCase());
  }
  return args;
}

// Copies the documents folder to IndexedDB, one copy at a time; a change during one is copied next.
function makePersist() {
  let running = false, again = false;
  const run = () => {
    running = true;
    again = false;
    FS.syncfs(false, (error) => {
      running = false;
      if (error) console.error("plenwick: cannot write the documents to IndexedDB:", error);
      if (again) run();
    });
  };
  return () => { if (running) again = true; else run(); };
}

function mountDocuments() {
  FS.mkdir("/plenwick");
  FS.mount(IDBFS, {}, "/plenwick");
  addRunDependency("plenwick-documents");
  FS.syncfs(true, (error) => {
    if (error) console.error("plenwick: cannot read the documents from IndexedDB:", error);
    for (const dir of [documents, "/plenwick-caches", "/tmp/plenwick"])
      if (!FS.analyzePath(dir).exists) FS.mkdirTree(dir);
    removeRunDependency("plenwick-documents");
  });
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const s = document.createElement("script");
    s.src = src;
    s.onload = resolve;
    s.onerror = () => reject(new Error("cannot load " + src));
    document.body.appendChild(s);
  });
}

// Browsers start sound only from a touch or a key: the first one starts it.
function startSoundAtFirstTouch() {
  const resume = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
    if (!context || context.state !== "suspended") {
      for (const type of ["touchend", "mousedown", "keydown"]) window.removeEventListener(type, resume, true);
    }
  };
  for (const type of ["touchend", "mousedown", "keydown"]) window.addEventListener(type, resume, true);
}

function start() {
  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: gameArguments(),
    preRun: [mountDocuments],
    plenwickPersist: null,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onRuntimeInitialized: () => {
      Module.plenwickPersist = makePersist();
      // the automation's commands and the dump, for tests and for a curious player's console
      const command = (line) => Module.ccall("plenwick_command", "string", ["string"], [line]);
      window.plenwick = {command, dump: () => JSON.parse(command("dump")).dump, times: Module.plenwickTimes};
      Module.plenwickTimes.runtime = performance.now();
      loadScript("assets-later.js").catch((e) => console.error("plenwick:", e.message));
    },
    plenwickTimes: {start: performance.now()},
  };
  startSoundAtFirstTouch();
  loadScript("assets-first.js")
    .then(() => loadScript("plenwick.js"))
    .catch((e) => notice("Plenwick Solitaire could not start: " + e.message));
}

// A second tab on the same game would write over the first one's save: it says so instead.
if (navigator.locks) {
  navigator.locks.request("plenwick-game", {ifAvailable: true}, (lock) => {
    if (!lock) {
      notice("Plenwick Solitaire is already open in another tab. Close this one, or close the other and reload.");
      return;
    }
    start();
    return new Promise(() => {});  // held while the page lives
  });
} else {
  start();
}
