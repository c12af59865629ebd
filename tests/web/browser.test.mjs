// The browser build played in Debian's Chromium, headless, on an emulated phone (touch, 412x915):
// a run started by a tap and a launch by a drag, the best score kept across a reload, storage the
// browser refuses, and a corrupt record in the browser's storage.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serve } from './server.mjs';
import { PHONE, canvasCells, changedShare, distinctColours, drag, logLines, openGame, summary,
         waitForFrames, waitForLog } from './phone.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SITE = process.env.QUOR_WEB_DIR || join(ROOT, 'build', 'web');
const PORTS = [8720, 8721, 8722, 8723, 8724, 8725, 8726, 8727, 8728, 8729];
const CENTRE = { x: PHONE.viewport.width / 2, y: PHONE.viewport.height / 2 };

let server, browser;
const figures = {};

before(async () => {
  assert.ok(existsSync(join(SITE, 'index.html')), `no web build in ${SITE} (scripts/build-web makes one)`);
  server = await serve(SITE, PORTS);
  browser = await chromium.launch({ executablePath: process.env.QUOR_CHROMIUM || '/usr/bin/chromium',
                                    args: ['--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  await server?.close();
  const out = process.env.QUOR_WEB_FIGURES;
  if (out) {
    mkdirSync(dirname(out), { recursive: true });
    writeFileSync(out, JSON.stringify(figures, null, 2) + '\n');
  }
  console.log('web figures: ' + JSON.stringify(figures));
});

async function phonePage(options = {}) {
  const context = await browser.newContext(PHONE);
  if (options.refuseStorage) {
    await context.addInitScript(() => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
  }
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  return { context, page };
}

// Where a player taps on the 412x915 home screen: the first visit's mission notice has its OK on
// the right (tapping there without the notice lands on the painted title and does nothing), and
// "Endless" is the lower of the two mode buttons.
const NOTICE_OK = { x: 308, y: 415 };
const ENDLESS = { x: 206, y: 623 };

// Starts an endless run from the home screen and, before the rising spikes reach the floor,
// launches the ninja with a drag up and to the left.
async function startRunAndLaunch(page) {
  await page.touchscreen.tap(NOTICE_OK.x, NOTICE_OK.y);
  await waitForFrames(page, 10);
  await page.touchscreen.tap(ENDLESS.x, ENDLESS.y);
  await waitForLog(page, /\[GameController\] Play\(\)/);
  await waitForFrames(page, 5);
  await drag(page, { x: CENTRE.x, y: CENTRE.y + 140 }, { x: CENTRE.x - 40, y: CENTRE.y - 90 });
}

test('a run started from the home screen by touch climbs, scores, and its best score is kept across a reload', async () => {
  const { context, page } = await phonePage();
  await openGame(page, server.url);
  const loaded = await page.evaluate(() => window.quorStats.summary());
  figures.firstFrameMs = Math.round(loaded.firstFrameMs);
  const title = await canvasCells(page);
  assert.ok(distinctColours(title) > 20, 'the title is drawn, not a blank canvas');
  if (process.env.QUOR_WEB_SCREENSHOT_TITLE)
    await page.screenshot({ path: process.env.QUOR_WEB_SCREENSHOT_TITLE });

  await startRunAndLaunch(page);
  await waitForFrames(page, 20);
  const flying = await canvasCells(page);
  assert.ok(changedShare(title, flying) > 0.02, 'the picture changes once the ninja is launched');
  if (process.env.QUOR_WEB_SCREENSHOT)
    await page.screenshot({ path: process.env.QUOR_WEB_SCREENSHOT });

  // Launched once, the ninja clings to a wall until the rising spikes reach it.
  await waitForLog(page, /\[PlayerController\] Died of/, 120000);
  const run = await summary(page);
  assert.ok(run.height > 0, `the ninja climbed (height ${run.height})`);
  assert.ok(run.score > 0, `the score rose (score ${run.score})`);
  const stats = await page.evaluate(() => window.quorStats.summary());
  figures.frameWorkMs = { mean: +stats.workMs.mean.toFixed(2), p50: +stats.workMs.p50.toFixed(2),
                          p95: +stats.workMs.p95.toFixed(2), frames: stats.workMs.count };
  figures.frameIntervalMs = { mean: +stats.intervalMs.mean.toFixed(2), p95: +stats.intervalMs.p95.toFixed(2) };

  // The record goes to the browser's storage after the save that the death asks for.
  await waitForLog(page, /\[SaveController\] Saving/);
  await page.waitForFunction(() => window.quorStorage.syncs > 0 && !window.quorStorage.syncing, null,
                             { timeout: 30000 });
  await page.reload();
  await openGame(page, server.url);
  assert.equal(await page.isVisible('#storage-note'), false);
  // The next run starts against the best score read back from the browser's storage, and the
  // display shows it.
  await page.touchscreen.tap(ENDLESS.x, ENDLESS.y);
  await waitForLog(page, /\[GameController\] Play\(\)/);
  await waitForFrames(page, 3);
  if (process.env.QUOR_WEB_SCREENSHOT_RELOADED)
    await page.screenshot({ path: process.env.QUOR_WEB_SCREENSHOT_RELOADED });
  const back = await summary(page);
  assert.ok(back.best >= run.score, `the best score ${back.best} is kept (the run scored ${run.score})`);
  await context.close();
});

test('the page neither zooms nor scrolls, and letterboxes the 9:16 game in landscape', async () => {
  const context = await browser.newContext({ ...PHONE, viewport: { width: 915, height: 412 } });
  const page = await context.newPage();
  await openGame(page, server.url);
  const layout = await page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { viewport: document.querySelector('meta[name=viewport]').content, width: box.width,
             height: box.height, left: box.left, scrolls: document.documentElement.scrollHeight > innerHeight ||
             document.documentElement.scrollWidth > innerWidth };
  });
  assert.match(layout.viewport, /user-scalable=no/);
  assert.equal(layout.scrolls, false);
  assert.equal(layout.height, 412);
  assert.ok(Math.abs(layout.width - 412 * 9 / 16) < 1, `a 9:16 column (${layout.width} wide)`);
  assert.ok(Math.abs(layout.left - (915 - layout.width) / 2) < 1, 'in the middle');
  await context.close();
});

test('storage the browser refuses is said on the page, and the game still plays', async () => {
  const { context, page } = await phonePage({ refuseStorage: true });
  await openGame(page, server.url);
  assert.ok(await page.isVisible('#storage-note'), 'the page says progress cannot be kept');
  assert.match(await page.textContent('#storage-note'), /progress/);
  await startRunAndLaunch(page);
  await waitForFrames(page, 30);
  await context.close();
});

test('a corrupt record in the browser storage is set aside and a new one started', async () => {
  const { context, page } = await phonePage();
  await openGame(page, server.url);
  await page.evaluate(() => new Promise((resolve, reject) => {
    FS.writeFile('/data/quor.dat', 'this is not a record \u0000\u0001');
    FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }));
  await page.reload();
  await openGame(page, server.url);
  assert.ok((await logLines(page, /Unreadable save kept as quor\.dat\.unreadable/)).length > 0,
            (await logLines(page, /LocalStorage|DataManager|SaveState/)).join('\n'));
  const kept = await page.evaluate(() => FS.analyzePath('/data/quor.dat.unreadable').exists);
  assert.ok(kept, 'the unreadable record is kept beside the new one');
  await startRunAndLaunch(page);
  await waitForFrames(page, 30);
  await context.close();
});
