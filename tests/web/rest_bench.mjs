// The web page at rest, side by side with a bare page: two Chromiums run at once, one with
// takorin on each of its screens, the other with a page that only shows a canvas of the
// same size, and over the same seconds each browser's processes report their CPU time
// (SystemInfo.getProcessInfo). Prints, per screen, the renderer's share of a core for both
// and the difference (goal: within 1 percentage point), and the program's wakes and frames.
// A benchmark: it fails only when the page does not run, never on a figure.
//
// Usage: node rest_bench.mjs SITE_DIR   (BENCH_REST_SECONDS: seconds per screen, 6)
import { chromium } from 'playwright-core';
import path from 'node:path';
import { check, finish, serve } from './support.mjs';

if (process.argv.length !== 3) {
  console.error('usage: node rest_bench.mjs SITE_DIR');
  process.exit(2);
}
const site = path.resolve(process.argv[2]);
const seconds = Number(process.env.BENCH_REST_SECONDS || 6);
const { server, origin } = await serve(site);
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const launch = () => chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
const [tutor, bare] = await Promise.all([launch(), launch()]);
const viewport = { width: 1280, height: 1000 };
const BARE = `<!doctype html><title>bare</title><body style="margin:0;background:#000">
<canvas width="640" height="480" style="position:fixed;left:0;top:2px;width:1280px;height:960px;image-rendering:pixelated"></canvas>
<script>const c = document.querySelector('canvas').getContext('2d', { alpha: false });
c.fillStyle = '#00a'; c.fillRect(0, 0, 640, 480);</script>`;

// CPU seconds so far of each kind of the browser's processes.
async function cpu(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const out = {};
  for (const p of processInfo) out[p.type] = (out[p.type] || 0) + p.cpuTime;
  return out;
}
const share = (a, b, kind) => ((b[kind] || 0) - (a[kind] || 0)) / seconds * 100;

const started = Date.now();
try {
  const page = await tutor.newPage({ viewport });
  await page.addInitScript(() => {
    window.timerWakes = 0; // the page's timers that fired: the program's waits among them
    const set = window.setTimeout;
    window.setTimeout = function (f, ms, ...rest) {
      return set.call(window, function () { ++window.timerWakes; return f.apply(this, arguments); }, ms, ...rest);
    };
  });
  const barePage = await bare.newPage({ viewport });
  await barePage.setContent(BARE);
  await page.goto(origin + '/takorin.html?test');
  const runs = await page.waitForFunction(() => window.takorinTest && window.takorinTest.running() &&
    window.takorinTest.stats.firstKeyWait !== null, null, { timeout: 15000 }).then(() => true, () => false);
  if (!check(runs, 'the page does not run')) throw new Error('no page');
  const [tutorCpu, bareCpu] = await Promise.all([tutor.newBrowserCDPSession(), bare.newBrowserCDPSession()]);
  const figures = () => page.evaluate(() => ({ frames: window.takorinTest.stats.frames, wakes: window.timerWakes }));

  // [screen, keys that lead there from the one before]
  const screens = [
    ['help, before any key', []],
    ['practice screen', ['Escape']],
    ['practice screen, typing begun', ['a', 's', 'd']],
    ['F10 menu', ['F10']],
    ['F1 help', ['Escape', 'F1']],
    ['F2 progress', ['Escape', 'F2']],
    ['F3 keyboard chart', ['Escape', 'F3']],
    ['F4 lesson selection', ['Escape', 'F4']],
    ['F5 analyzer', ['Escape', 'F5']],
    ['F6 about', ['Escape', 'F6']],
    ['F7 settings', ['Escape', 'F7']],
  ];
  let worst = -Infinity;
  console.log(`at rest, each screen over ${seconds} s, the renderer's share of a core (goal: within 1 point of the bare page's):`);
  for (const [screen, keys] of screens) {
    for (const k of keys) { await page.keyboard.press(k); await page.waitForTimeout(150); }
    await page.waitForTimeout(2000); // the screen's drawing and the speaker's rest are over
    const [t0, b0, f0] = await Promise.all([cpu(tutorCpu), cpu(bareCpu), figures()]);
    await page.waitForTimeout(seconds * 1000);
    const [t1, b1, f1] = await Promise.all([cpu(tutorCpu), cpu(bareCpu), figures()]);
    const mine = share(t0, t1, 'renderer'), floor = share(b0, b1, 'renderer');
    worst = Math.max(worst, mine - floor);
    const others = ['browser', 'GPU', 'audio.mojom.AudioService'].map(k => `${k.replace(/\.mojom\.\w+/, '')} ${share(t0, t1, k).toFixed(2)} %`);
    console.log(`  ${screen}: takorin ${mine.toFixed(2)} %, bare page ${floor.toFixed(2)} %, difference ` +
      `${(mine - floor).toFixed(2)} points; ${((f1.wakes - f0.wakes) / seconds).toFixed(1)} timer wakes/s, ` +
      `${((f1.frames - f0.frames) / seconds).toFixed(1)} frames/s; takorin's ${others.join(', ')}`);
  }
  console.log(`largest difference from the bare page: ${worst.toFixed(2)} points (goal 1)`);
} catch (e) {
  if (e.message !== 'no page') check(false, e.stack || String(e));
} finally {
  await Promise.all([tutor.close(), bare.close()]);
  server.close();
}
finish('rest benchmark', started);
