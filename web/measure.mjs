// Measures the web build in headless Chromium with a phone's viewport (390 x 844, device scale
// 3): the bytes fetched before the first frame and in all, the time to the first frame, and
// for a resumed game the time to the first dump that shows the table's cards; medians of RUNS.
//   node web/measure.mjs URL RUNS     (scripts/measure-web runs it beside the desktop's figures)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [url, runsText = "3"] = process.argv.slice(2);
const runs = Number(runsText);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "plenwick-measure-"));
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile];
if (process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium", args, ignoreDefaultArgs: true});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function visit(wanted) {
  const page = await browser.newPage();
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: "Mozilla/5.0 Mobile"});
  await page.setCacheEnabled(false);
  await page.goto(url);
  const end = Date.now() + 60000;
  let figures = null;
  while (Date.now() < end && !figures) {
    figures = await page.evaluate((wanted) => {
      const t = window.Module && window.Module.plenwickTimes;
      if (!t || !t.firstFrame || !window.plenwick) return null;
      const d = window.plenwick.dump();
      // the table's cards count as visible once their pictures are here too
      const awaited = window.Module.plenwickAwaited || [];
      const shown = wanted === "menu" ? d.currentScene === "menu"
                                      : d.table && d.table.stack.some((p) => p.length > 0) &&
                                        !awaited.some((path) => path.startsWith("images/cards"));
      if (shown && !t.shownAt) t.shownAt = performance.now();
      // every package here, so that the bytes in all count them (laterScript: a page of two packages)
      if (!t.shownAt || !(t.allAssets || t.laterScript)) return null;
      const entries = performance.getEntriesByType("resource");
      const bytes = (list) => list.reduce((n, r) => n + (r.encodedBodySize || 0), 0);
      return {firstFrameMs: t.firstFrame, shownMs: t.shownAt,
              bytesBeforeFirstFrame: bytes(entries.filter((r) => r.responseEnd <= t.firstFrame)) +
                                     (performance.getEntriesByType("navigation")[0].encodedBodySize || 0),
              bytesInAll: bytes(entries) + (performance.getEntriesByType("navigation")[0].encodedBodySize || 0)};
    }, wanted);
    if (!figures) await sleep(25);
  }
  if (wanted === "menu" && figures) {
    // the first start leaves a game to resume: PLAY, a move (a column's top card to a cell), the save
    const d = await page.evaluate(() => window.plenwick.dump());
    const px = (v) => (v * 390) / d.content.width;
    const play = d.menu.buttons.find((b) => b.name === "start_game");
    await page.touchscreen.tap(px(play.x), px(play.y));
    await sleep(7000);
    const t = (await page.evaluate(() => window.plenwick.dump())).table;
    const top = t.stack[0].at(-1), cell = t.slotMarks[7];
    await page.touchscreen.touchStart(px(top.x), px(top.y));
    for (let i = 1; i <= 10; ++i) await page.touchscreen.touchMove(px(top.x + ((cell.x - top.x) * i) / 10), px(top.y + ((cell.y - top.y) * i) / 10));
    await page.touchscreen.touchEnd();
    await sleep(1500);
  }
  await page.close();
  return figures;
}

const first = [], resumed = [];
for (let i = 0; i < runs; ++i) {
  await page0Reset();
  first.push(await visit("menu"));
  resumed.push(await visit("cards"));
}
async function page0Reset() {
  const page = await browser.newPage();
  await page.goto(url.replace(/\/[^/]*$/, "/manifest.webmanifest"));
  await page.evaluate(() => new Promise((r) => { const q = indexedDB.deleteDatabase("plenwick"); q.onsuccess = q.onerror = r; }));
  await page.close();
}
await browser.close();
fs.rmSync(profile, {recursive: true, force: true});
const row = (name, list, key) => `${name}: ${list.some((x) => !x) ? "n/a" : Math.round(median(list.map((x) => x[key])))}`;
console.log(`web (Chromium, 390x844 @3, loopback, medians of ${runs}):`);
console.log("  first start: " + row("first frame ms", first, "firstFrameMs") + ", " + row("menu ms", first, "shownMs"));
console.log("  resumed game: " + row("first frame ms", resumed, "firstFrameMs") + ", " + row("cards visible ms", resumed, "shownMs"));
console.log("  " + row("bytes before the first frame", first, "bytesBeforeFirstFrame") + ", " + row("bytes in all", first, "bytesInAll"));
