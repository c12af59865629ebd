// Drives the game's page as a player on a phone would, and reads what the page and the program
// report: the log lines, the summary line, the canvas pixels, the page's frame measurements.
export const PHONE = { viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.quorStats && window.quorStats.firstFrameMs !== null, null,
                             { timeout: 60000 });
  await waitForLog(page, /\[LoadingScreen\] Start\(\)/);
  // The title is up once the loading scene has handed over and a few frames have been drawn.
  await waitForFrames(page, 90);
}

export async function waitForFrames(page, count) {
  const target = await page.evaluate((n) => window.quorStats.frames + n, count);
  await page.waitForFunction((t) => window.quorStats.frames >= t, target, { timeout: 60000 });
}

export async function waitForLog(page, pattern, timeout = 60000) {
  await page.waitForFunction(([source, flags]) => {
    const re = new RegExp(source, flags);
    return window.quorLog.some((line) => re.test(line));
  }, [pattern.source, pattern.flags], { timeout });
}

export function logLines(page, pattern) {
  return page.evaluate(([source, flags]) => window.quorLog.filter((l) => new RegExp(source, flags).test(l)),
                       [pattern.source, pattern.flags]);
}

// The program's summary line (as printed at exit on the desktop), asked for now.
export async function summary(page) {
  const line = await page.evaluate(() => {
    const before = window.quorLog.length;
    Module._quor_print_summary();
    return window.quorLog.slice(before).find((l) => l.startsWith('{'));
  });
  return JSON.parse(line);
}

// The canvas as a coarse grid of colours (8x8-pixel cells), read inside an animation frame,
// while the frame's drawing is still in the buffer.
export function canvasCells(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const canvas = document.getElementById('canvas');
      const w = Math.floor(canvas.width / 8), h = Math.floor(canvas.height / 8);
      const copy = document.createElement('canvas');
      copy.width = w;
      copy.height = h;
      const context = copy.getContext('2d');
      context.drawImage(canvas, 0, 0, w, h);
      resolve({ width: w, height: h, data: Array.from(context.getImageData(0, 0, w, h).data) });
    });
  }));
}

export function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
              Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 30) changed++;
  }
  return changed / (a.data.length / 4);
}

export function distinctColours(cells) {
  const seen = new Set();
  for (let i = 0; i < cells.data.length; i += 4)
    seen.add((cells.data[i] >> 4) << 8 | (cells.data[i + 1] >> 4) << 4 | (cells.data[i + 2] >> 4));
  return seen.size;
}

// A finger pressed at `from`, drawn to `to` over `steps` moves, and lifted: the slingshot pull.
export async function drag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
