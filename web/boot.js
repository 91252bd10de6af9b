// Starts the game in the page: one tab at a time, the documents folder kept in IndexedDB, the asset
// packages (what the intro and the menu need before the first frame, the rest after it), and the
// options a test or a player gives in the address. (The game's own side of the page, sound from
// the first touch among it, is engine/sdl/web_page.cpp.)
"use strict";

const notice = (text) => { document.getElementById("notice").textContent = text; };
const query = new URLSearchParams(location.search);
const documents = "/plenwick/documents";

function gameArguments() {
  const args = ["--documents", documents, "--caches", "/plenwick-caches", "--temp", "/tmp/plenwick",
                "--assets", "/assets", "--model", "Browser"];
  // the page's own address options, each one a binary option of the same name
  for (const name of ["service", "sync-service", "ui-language", "locale-country", "now", "device-id", "renderer"])
    if (query.has(name)) args.push("--" + name, query.get(name));
  if (!query.has("ui-language") && navigator.language) args.push("--ui-language", navigator.language.replace("-", "_"));
  if (!query.has("locale-country")) {
    const region = (navigator.language || "").split("-")[1];
    if (region && region.length === 2) args.push("--locale-country", region.toUpperCase());
  }
  return args;
}

// The documents folder lives in memory while the game runs and in IndexedDB between visits:
// one record per file. A copy puts every file changed since the last one (and deletes the ones
// gone) in one transaction, committed at once, so that a copy started as the page closes has
// gone to the browser before the page is gone.
const store = {db: null, written: new Map()};  // path -> the modification time last stored

function openStore() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open("plenwick", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("files");
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function filesUnder(dir, out = []) {
  for (const name of FS.readdir(dir)) {
    if (name === "." || name === "..") continue;
    const full = dir + "/" + name;
    const st = FS.stat(full);
    if (FS.isDir(st.mode)) filesUnder(full, out);
    else out.push([full, st.mtime.getTime()]);
  }
  return out;
}

function persistDocuments() {
  if (!store.db) return;
  const tx = store.db.transaction("files", "readwrite");
  const files = tx.objectStore("files");
  const present = new Set();
  for (const [file, mtime] of filesUnder(documents)) {
    present.add(file);
    if (store.written.get(file) === mtime) continue;
    files.put(FS.readFile(file), file);
    store.written.set(file, mtime);
  }
  for (const file of [...store.written.keys()]) {
    if (!present.has(file)) {
      files.delete(file);
      store.written.delete(file);
    }
  }
  tx.onerror = () => console.error("plenwick: cannot write the documents to IndexedDB:", tx.error);
  if (tx.commit) tx.commit();
}

// Before the game starts: every stored file back into the documents folder.
function mountDocuments() {
  addRunDependency("plenwick-documents");
  for (const dir of [documents, "/plenwick-caches", "/tmp/plenwick"]) FS.mkdirTree(dir);
  openStore().then((db) => {
    store.db = db;
    const request = db.transaction("files").objectStore("files").openCursor();
    request.onsuccess = () => {
      const cursor = request.result;
      if (!cursor) return removeRunDependency("plenwick-documents");
      const file = cursor.key;
      FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
      FS.writeFile(file, cursor.value);
      store.written.set(file, FS.stat(file).mtime.getTime());
      cursor.continue();
    };
    request.onerror = () => { console.error("plenwick: cannot read the documents:", request.error); removeRunDependency("plenwick-documents"); };
  }).catch((e) => {
    console.error("plenwick: no IndexedDB, the documents last only this visit:", e);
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

// The time of the first frame the game draws: the first animation frame after the runtime began.
function noteFirstFrame() {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    if (Module.plenwickTimes.runtime && !Module.plenwickTimes.firstFrame) Module.plenwickTimes.firstFrame = performance.now();
    callback(t);
  });
}

// The asset packages after the first (packages.js): the ones the player's language needs before
// the first frame come with the first, the others one after another once the game has said which
// resolution its screen draws (a package of the other one is never fetched). Until a package is
// here, the game waits for the pictures and typefaces under its paths.
function uiLanguage() {
  return (query.get("ui-language") || navigator.language || "").slice(0, 2).toLowerCase();
}

function arrivalOf() {
  let arrived;
  const promise = new Promise((resolve) => { arrived = resolve; });
  return {promise, arrived};
}

// The packager's loader says a package is in the file system by letting go of its run dependency
// ("datafile_" and the package's path).
function watchArrivals(later) {
  const release = Module.removeRunDependency;
  Module.removeRunDependency = (id) => {
    release(id);
    for (const p of later)
      if (!p.done && String(id).startsWith("datafile_") && String(id).endsWith("/" + p.name + ".data")) {
        p.done = true;
        Module.plenwickTimes[p.name] = performance.now();
        Module.plenwickAwaited = Module.plenwickAwaited.filter((path) => !p.paths.includes(path));
        for (const path of p.paths) Module.ccall("plenwick_assets_arrived", null, ["string"], [path]);
        p.arrival.arrived();
      }
  };
}

async function fetchLater(later) {
  for (const p of later) {
    await loadScript(p.name + ".js");
    await p.arrival.promise;
  }
}

function start(packages) {
  const language = uiLanguage();
  const first = packages.filter((p) => p.beforeFirstFrameFor.includes(language));
  const later = packages.filter((p) => !first.includes(p)).map((p) => ({...p, done: false, arrival: arrivalOf()}));
  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: gameArguments(),
    preRun: [mountDocuments],
    plenwickPersist: null,
    // The game's window backend asks, as it starts, with the pictures' suffix ("" or "@2x"): the
    // packages for that screen are fetched from then on, and their paths are what it waits for.
    plenwickFetchFor: (suffix) => {
      const wanted = later.filter((p) => p.resolution === null || p.resolution === suffix);
      Module.plenwickAwaited = wanted.flatMap((p) => p.paths);
      fetchLater(wanted)
        .then(() => { Module.plenwickTimes.allAssets = performance.now(); })
        .catch((e) => console.error("plenwick:", e.message));
      return Module.plenwickAwaited;
    },
    plenwickAwaited: [],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onRuntimeInitialized: () => {
      Module.plenwickPersist = persistDocuments;
      // the automation's commands and the dump, for tests and for a curious player's console
      const command = (line) => Module.ccall("plenwick_command", "string", ["string"], [line]);
      window.plenwick = {command, dump: () => JSON.parse(command("dump")).dump, times: Module.plenwickTimes};
      Module.plenwickTimes.runtime = performance.now();
      watchArrivals(later);
    },
    plenwickTimes: {start: performance.now()},
  };
  noteFirstFrame();
  Promise.all(["assets-first", ...first.map((p) => p.name)].map((name) => loadScript(name + ".js")))
    .then(() => loadScript("plenwick.js"))
    .catch((e) => notice("Plenwick Solitaire could not start: " + e.message));
}

function boot() {
  loadScript("packages.js")
    .then(() => start(window.plenwickPackages))
    .catch((e) => notice("Plenwick Solitaire could not start: " + e.message));
}

// A second tab on the same game would write over the first one's save: it says so instead. A
// reload, or a tab closed and opened again, lets go of the lock a moment late: wait that long.
const kLockWaitMs = 2000;
if (navigator.locks) {
  const waited = new AbortController();
  setTimeout(() => waited.abort(), kLockWaitMs);
  navigator.locks.request("plenwick-game", {signal: waited.signal}, (lock) => {
    boot();
    return new Promise(() => {});  // held while the page lives
  }).catch(() => {
    notice("Plenwick Solitaire is already open in another tab. Close this one, or close the other and reload.");
  });
} else {
  boot();
}
