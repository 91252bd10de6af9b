// The web build played in Debian's Chromium, headless, over the DevTools protocol, with a phone's
// viewport and touch: the intro and the menu, a deal, sound from the first touch, a drag and a
// double tap by touch, the table after a reload and after turning the phone, a page closed right
// after a move, a second tab, a dead service and a bad command, the card pictures arriving after
// the table, and a game won. The table is compared with the desktop binary's for the same deal
// and moves.
//   node browser_test.mjs SOURCE_DIR SITE_DIR DESKTOP_BINARY OUT_DIR   (tests/web/run runs it)
import assert from "node:assert/strict";
import {spawn, spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [source, site, desktopBinary, outDir] = process.argv.slice(2);
// The deal is shuffled from the clock's whole second when PLAY is tapped: tapped 16 s after a
// start at kNow, it is the deal of second 1700000012, which has an Ace (a code ending in 13) on
// a column top.
const kNow = 1699999996, kPlaySecond = 16;
const kDeadService = "http://127.0.0.1:1";  // nothing listens there
const kPortrait = {width: 390, height: 844}, kLandscape = {width: 844, height: 390};
const kStepMs = 30000;                 // the longest a step waits for the page before it fails
fs.mkdirSync(outDir, {recursive: true});

const results = [];
async function step(name, fn) {
  try {
    await fn();
    results.push([name, true]);
    console.log("ok   " + name);
  } catch (e) {
    results.push([name, false]);
    console.log("FAIL " + name + ": " + (e.stack || e));
  }
}

// ---- the site on loopback and the browser

function serve() {
  const child = spawn(process.execPath, [path.join(source, "web/serve.mjs"), site, "0"], {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    child.stdout.once("data", (line) => resolve({child, url: String(line).trim().split(" ")[1]}));
    child.once("exit", (code) => reject(new Error("the server ended with " + code)));
  });
}

async function launch(profile) {
  // sound as a phone's browser has it: started only by a touch or a key
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required",
                "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root cannot use the sandbox
  return puppeteer.launch({executablePath: process.env.PLENWICK_CHROMIUM || "/usr/bin/chromium", args,
                           ignoreDefaultArgs: true, protocolTimeout: 60000});
}

async function phonePage(browser, url, size) {
  const page = await browser.newPage();
  await page.emulate({viewport: {...size, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel) Mobile"});
  page.on("pageerror", (e) => console.log("page error: " + (e.stack || e.message)));
  page.on("console", (m) => { if (m.type() === "error") console.log("page console: " + m.text()); });
  await page.goto(url);
  return page;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The page's sound: "none" before the game opened it, else its AudioContext's state.
const soundState = (page) => page.evaluate(() => {
  const sdl = window.Module && window.Module.SDL2;
  return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
});
const dump = (page) => page.evaluate(() => (window.plenwick ? window.plenwick.dump() : null));

// Polls the dump until `ok` holds; fails with what the dump said last.
async function until(page, what, ok) {
  const end = Date.now() + kStepMs;
  let last = null;
  while (Date.now() < end) {
    try {
      last = await dump(page);
      if (last && ok(last)) return last;
    } catch (e) {
      last = String(e);
    }
    await sleep(100);
  }
  const table = last && last.table ? {stash: last.table.stash.map((p) => p.length), handsFree: last.table.handsFree, idle: last.table.animationsIdle, moving: last.table.movingTarget, warn: last.table.warnActive, scene: last.currentScene, alert: last.alert} : last;
  throw new Error("waited in vain for " + what + "; last dump: " + JSON.stringify(table).slice(0, 600));
}

const tableIdle = (d) => d.table && d.table.animationsIdle && d.table.deck.length === 0 &&
                         d.table.stack.reduce((n, p) => n + p.length, 0) + d.table.stash.reduce((n, p) => n + p.length, 0) === 52;
// The table at rest once the cards on the columns' tops take a finger again (a moment after
// each move, as the game's timing has it).
const untilPickable = (page) => until(page, "a column's top card to take", (d) => tableIdle(d) &&
                                      d.table.stack.find((p) => p.length > 1).at(-1).pickable);
const codes = (table) => ({stack: table.stack.map((p) => p.map((c) => c.code)), stash: table.stash.map((p) => p.map((c) => c.code))});

// Content units to the page's CSS pixels (the canvas fills the viewport).
function toPage(d, size, x, y) {
  const perUnit = size.width / d.content.width;
  return {x: x * perUnit, y: y * perUnit};
}

async function touchTap(page, p) {
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(40);
  await page.touchscreen.touchEnd();
}

async function touchDrag(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 12; ++i) {
    await sleep(20);
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
  }
  await page.touchscreen.touchEnd();
}

// ---- the desktop binary, headless, for the same deal and moves

function desktopTable(commands) {
  const docs = fs.mkdtempSync(path.join(os.tmpdir(), "plenwick-web-desktop-"));
  const script = path.join(docs, "script.txt");
  const out = path.join(docs, "table.json");
  fs.writeFileSync(script, [...commands, "wait 2000", "dump " + out, ""].join("\n"));
  const run = spawnSync(desktopBinary, ["--headless", "--size", "1170x2532", "--documents", path.join(docs, "docs"),
                                        "--now", String(kNow), "--service", kDeadService, "--sync-service", kDeadService,
                                        "--script", script], {encoding: "utf8", timeout: 60000});
  assert.equal(run.status, 0, "the desktop run: " + run.stderr);
  const d = JSON.parse(fs.readFileSync(out, "utf8"));
  fs.rmSync(docs, {recursive: true, force: true});
  return d.table;
}

// A real plenwick-service on free loopback ports that lets the page's origin call it.
function startService(origin) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "plenwick-web-service-"));
  const binary = path.join(path.dirname(desktopBinary), "../tools/service/plenwick-service");
  const args = ["--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0", "--db", path.join(dir, "service.db"),
                "--settings", path.join(path.dirname(desktopBinary), "../build-settings.dev"), "--allow-origins", origin];
  const child = spawn(binary, args, {stdio: ["ignore", "pipe", "ignore"]});
  return new Promise((resolve, reject) => {
    child.stdout.once("data", (line) => {
      const [, main, sync] = String(line).match(/main (\S+) sync (\S+)/);
      resolve({child, dir, binary, main: "http://" + main, sync: "http://" + sync});
    });
    child.once("exit", (code) => reject(new Error("plenwick-service ended with " + code)));
  });
}

// A documents folder of the desktop's settings tool (a saved table, say), stored in a new
// browser context's IndexedDB as the page keeps it, before the game's page opens there.
async function seededContext(settings) {
  const docs = fs.mkdtempSync(path.join(os.tmpdir(), "plenwick-web-seed-"));
  const tool = path.join(path.dirname(desktopBinary), "../tools/settings/plenwick-settings");
  const made = spawnSync(tool, [docs, ...settings], {encoding: "utf8"});
  assert.equal(made.status, 0, "the settings tool: " + made.stderr);
  const files = fs.readdirSync(docs).map((name) => ["/plenwick/documents/" + name, [...fs.readFileSync(path.join(docs, name))]]);
  fs.rmSync(docs, {recursive: true, force: true});
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(new URL("manifest.webmanifest", server.url).href);  // the site's origin, without the game
  await page.evaluate((files) => new Promise((resolve, reject) => {
    const request = indexedDB.open("plenwick", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("files");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const tx = request.result.transaction("files", "readwrite");
      for (const [file, bytes] of files) tx.objectStore("files").put(new Uint8Array(bytes), file);
      tx.oncomplete = () => { request.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), files);
  await page.close();
  return context;
}

// A page whose request for the package `held` waits until release() is called.
async function pageHolding(context, held) {
  const page = await context.newPage();
  await page.emulate({viewport: {...kPortrait, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel) Mobile"});
  page.on("pageerror", (e) => console.log("page error: " + (e.stack || e.message)));
  const waiting = [];
  let released = false;
  await page.setRequestInterception(true);
  page.on("request", (r) => {
    if (!released && r.url().endsWith("/" + held)) waiting.push(r);
    else r.continue();
  });
  const release = () => {
    released = true;
    for (const r of waiting.splice(0)) r.continue();
  };
  return {page, release, heldBack: () => waiting.length > 0};
}

// Whether the page still waits for card pictures (their package's files).
const cardsAwaited = (page) => page.evaluate(() => window.Module.plenwickAwaited.some((p) => p.startsWith("images/cards/")));
// The screen's pixels over one card (a PNG); equal pixels give equal bytes.
const cardPixels = (page, d, card) => {
  const [x0, y0, x1, y1] = card.bounds;
  const a = toPage(d, kPortrait, x0, y0), b = toPage(d, kPortrait, x1, y1);
  return page.screenshot({clip: {x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y}});
};

// ---- the run

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "plenwick-chromium-"));
const server = await serve();
const browser = await launch(profile);
const url = `${server.url}?${process.env.PLENWICK_WEB_QUERY || ""}&now=${kNow}&service=${encodeURIComponent(kDeadService)}&sync-service=${encodeURIComponent(kDeadService)}&ui-language=en_US`;
let page, dealt, moved, soundBeforeTouch;
const moves = {};  // what was done, in content units, to do again on the desktop

try {
  await step("the page loads, the intro plays and the menu shows", async () => {
    const start = Date.now();
    page = await phonePage(browser, url, kPortrait);
    await until(page, "the intro", (d) => d.tree !== undefined);
    const firstFrameMs = Date.now() - start;
    await page.screenshot({path: path.join(outDir, "intro.png")});
    const menu = await until(page, "the menu", (d) => d.currentScene === "menu" && d.menu && d.menu.buttons);
    await page.screenshot({path: path.join(outDir, "menu-portrait.png")});
    const sizes = await page.evaluate(() => performance.getEntriesByType("resource").map((r) => [r.name.split("/").pop(), r.transferSize || r.encodedBodySize]));
    fs.writeFileSync(path.join(outDir, "times.json"), JSON.stringify({firstFrameMs, menuMs: Date.now() - start, sizes}, null, 1));
    moves.play = menu.menu.buttons.find((b) => b.name === "start_game");
    assert.ok(moves.play, "the menu has its play button");
    soundBeforeTouch = await soundState(page);
  });

  await step("a tap on PLAY deals a game", async () => {
    // tapped in mid-second, so that the desktop can tap in the same one
    const d = await until(page, "the middle of second " + kPlaySecond,
                          (e) => Math.floor(e.time / 1000) === kPlaySecond && e.time % 1000 > 300 && e.time % 1000 < 600);
    moves.playAtMs = kPlaySecond * 1000 + 500;
    await touchTap(page, toPage(d, kPortrait, moves.play.x, moves.play.y));
    dealt = await until(page, "a dealt table", tableIdle);
    await page.screenshot({path: path.join(outDir, "dealt-portrait.png")});
    const unexpected = dealt.failures.filter((f) => !f.where.startsWith(kDeadService));
    assert.deepEqual(unexpected, [], "only the dead service fails");
  });

  await step("sound starts at the first touch", async () => {
    assert.equal(soundBeforeTouch, "none", "no sound before the player touched the page");
    // the context runs, and SDL's device feeds it (the mixer's output node is made when it opens)
    await page.waitForFunction(() => {
      const sdl = window.Module.SDL2;
      return sdl && sdl.audioContext && sdl.audioContext.state === "running" && sdl.audio && sdl.audio.scriptProcessorNode;
    }, {timeout: kStepMs});
  });

  await step("a card dragged by touch to a free cell moves there", async () => {
    const top = dealt.table.stack[1].at(-1);
    const cell = dealt.table.slotMarks[7];
    moves.drag = {from: {x: top.x, y: top.y}, to: {x: cell.x, y: cell.y}, code: top.code};
    await touchDrag(page, toPage(dealt, kPortrait, top.x, top.y), toPage(dealt, kPortrait, cell.x, cell.y));
    const after = await until(page, "the card in the cell", (d) => tableIdle(d) && d.table.stash[7].length === 1);
    assert.equal(after.table.stash[7][0].code, top.code);
  });

  await step("a double tap sends an Ace home", async () => {
    const d = await dump(page);
    const column = d.table.stack.findIndex((p) => p.length && p.at(-1).code.slice(1) === "13");
    assert.ok(column >= 0, "the deal has an Ace on a column top: " + d.table.stack.map((p) => p.length && p.at(-1).code));
    const ace = d.table.stack[column].at(-1);
    moves.doubleTap = {x: ace.x, y: ace.y, code: ace.code};
    const at = toPage(d, kPortrait, ace.x, ace.y);
    const home = (e) => tableIdle(e) && e.table.stash.some((p, i) => i < 4 && p.some((c) => c.code === ace.code));
    // the two taps must come close together; a busy machine can hold one back, and then the
    // player taps twice again, as one would
    for (let attempt = 0; attempt < 3 && !home(await dump(page)); ++attempt) {
      await touchTap(page, at);
      await sleep(60);
      await touchTap(page, at);
      await sleep(1000);
    }
    moved = await until(page, "the Ace on a foundation", home);
    await page.screenshot({path: path.join(outDir, "moved-portrait.png")});
  });

  await step("the table is the desktop's for the same deal and moves", async () => {
    const desk = desktopTable([
      `wait ${moves.playAtMs}`, `tap ${moves.play.x} ${moves.play.y}`, "wait 5000",
      `drag ${moves.drag.from.x} ${moves.drag.from.y} ${moves.drag.to.x} ${moves.drag.to.y}`, "wait 1500",
      `tap ${moves.doubleTap.x} ${moves.doubleTap.y} 2`, "wait 1500"]);
    assert.deepEqual(codes(moved.table), codes(desk));
  });

  await step("the page reloaded brings the same table back", async () => {
    await sleep(500);  // the save written 100 ms after the move, and through to IndexedDB
    await page.reload();
    const back = await until(page, "the resumed table", tableIdle);
    assert.deepEqual(codes(back.table), codes(moved.table));
  });

  await step("turning the phone lays the table out again", async () => {
    const before = await dump(page);
    await page.setViewport({...kLandscape, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const turned = await until(page, "a landscape table", (d) => d.content.width > d.content.height && tableIdle(d));
    assert.deepEqual(codes(turned.table), codes(before.table));
    assert.notDeepEqual(turned.table.stack[0][0].x, before.table.stack[0][0].x, "the columns moved");
    await page.screenshot({path: path.join(outDir, "table-landscape.png")});
    await page.setViewport({...kPortrait, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await until(page, "a portrait table", (d) => d.content.width < d.content.height && tableIdle(d));
  });

  await step("a dead service and a bad command leave the game playable", async () => {
    const answer = JSON.parse(await page.evaluate(() => window.plenwick.command("tap nowhere")));
    assert.equal(answer.ok, false);
    const d = await untilPickable(page);
    assert.ok(d.requests.length > 0, "the game asked the service");
    const top = d.table.stack.find((p) => p.length > 1).at(-1);
    const free = d.table.stash.findIndex((p, i) => i >= 4 && p.length === 0);
    const cell = d.table.slotMarks[free];
    await touchDrag(page, toPage(d, kPortrait, top.x, top.y), toPage(d, kPortrait, cell.x, cell.y));
    await until(page, "the card in the cell", (e) => tableIdle(e) && e.table.stash[free].length === 1);
  });

  await step("a page closed right after a move keeps the move", async () => {
    const d = await untilPickable(page);
    const top = d.table.stack.find((p) => p.length > 1).at(-1);
    const free = d.table.stash.findIndex((p, i) => i >= 4 && p.length === 0);
    const cell = d.table.slotMarks[free];
    await touchDrag(page, toPage(d, kPortrait, top.x, top.y), toPage(d, kPortrait, cell.x, cell.y));
    await until(page, "the card in the cell", (e) => e.table.stash[free].length === 1);
    await page.close();  // well within the 100 ms the save waits after a move
    page = await phonePage(browser, url, kPortrait);
    const back = await until(page, "the resumed table", tableIdle);
    assert.equal(back.table.stash[free].length, 1, "the cell after closing: " + JSON.stringify(codes(back.table)));
    assert.equal(back.table.stash[free][0].code, top.code);
  });

  await step("a second tab says the game is open elsewhere and leaves the first one's save alone", async () => {
    const first = codes((await dump(page)).table);
    const second = await phonePage(browser, url, kPortrait);
    await second.waitForFunction(() => document.getElementById("notice").textContent !== "", {timeout: kStepMs});
    const text = await second.evaluate(() => document.getElementById("notice").textContent);
    assert.match(text, /another tab/);
    assert.equal(await second.evaluate(() => window.plenwick === undefined), true);
    await second.screenshot({path: path.join(outDir, "second-tab.png")});
    await second.close();
    assert.deepEqual(codes((await dump(page)).table), first);
  });
  await step("the page talks to plenwick-service, which answers the page's origin", async () => {
    const service = await startService(new URL(server.url).origin);
    try {
      const context = await browser.createBrowserContext();  // a player of its own
      const online = await context.newPage();
      await online.emulate({viewport: {...kPortrait, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, userAgent: "Mozilla/5.0 Mobile"});
      await online.goto(`${server.url}?service=${encodeURIComponent(service.main)}&sync-service=${encodeURIComponent(service.sync)}`);
      const d = await until(online, "the registration and the player id", (e) => e.requests.length >= 2 && e.currentScene === "menu");
      const failed = d.failures.filter((f) => f.where.startsWith(service.main) || f.where.startsWith(service.sync));
      assert.deepEqual(failed, [], "no request to the service failed");
      const players = spawnSync(service.binary, ["admin", "--db", path.join(service.dir, "service.db"), "players"], {encoding: "utf8"});
      assert.ok(players.stdout.trim().split("\n").length >= 1 && players.stdout.trim() !== "", "the service stored the player");
      await context.close();
    } finally {
      service.child.kill();
      fs.rmSync(service.dir, {recursive: true, force: true});
    }
  });

  // A table one move from the win, its card pictures held back: the table comes first, its
  // cards once their package is here; then the last card, sent home by a double tap, wins.
  const oneCardShort = fs.readFileSync(path.join(source, "scripts/tables/one-card-short.json"), "utf8").trim();
  const lastGame = await seededContext(["lastGame=" + oneCardShort, "last_logo=" + (kNow - 60)]);
  let short, king;
  await step("a resumed table shows before its card pictures arrive, and draws them once they do", async () => {
    const held = await pageHolding(lastGame, "assets-cards-2x.data");
    short = held.page;
    await short.goto(url);
    const resumed = await until(short, "the resumed table", (d) => d.table && d.table.animationsIdle && d.table.stack[0].length === 1);
    king = resumed.table.stack[0][0];
    assert.ok(held.heldBack(), "the card pictures were asked for and are held back");
    assert.ok(await cardsAwaited(short), "the game waits for the card pictures");
    await sleep(300);
    const before = await cardPixels(short, resumed, king);
    await sleep(300);
    assert.ok(before.equals(await cardPixels(short, resumed, king)), "a card without its picture stays as it is");
    await short.screenshot({path: path.join(outDir, "table-before-cards.png")});
    held.release();
    const here = Date.now() + kStepMs;
    while ((await cardsAwaited(short)) && Date.now() < here) await sleep(100);
    assert.ok(!(await cardsAwaited(short)), "the card pictures arrived");
    let drawn = false;
    while (!drawn && Date.now() < here) drawn = !before.equals(await cardPixels(short, resumed, king));
    assert.ok(drawn, "the card is drawn once its picture is here");
    await short.screenshot({path: path.join(outDir, "table-with-cards.png")});
    const d = await dump(short);
    assert.deepEqual(d.failures.filter((f) => f.where.includes("images/")), [], "no picture was taken as missing");
  });

  await step("the last card sent home by a double tap wins the game", async () => {
    const d = await dump(short);
    const at = toPage(d, kPortrait, king.x, king.y);
    for (let attempt = 0; attempt < 3 && !(await dump(short)).table.victory.started; ++attempt) {
      await touchTap(short, at);
      await sleep(60);
      await touchTap(short, at);
      await sleep(1000);
    }
    const won = await until(short, "the victory's window", (e) => e.table && e.table.victory.windowShown);
    assert.equal(won.table.stash.slice(0, 4).reduce((n, p) => n + p.length, 0), 52, "every card on a foundation");
    await short.screenshot({path: path.join(outDir, "victory.png")});
  });
  await lastGame.close();
} finally {
  await browser.close().catch(() => {});
  server.child.kill();
  fs.rmSync(profile, {recursive: true, force: true});
}

const failed = results.filter(([, ok]) => !ok).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
