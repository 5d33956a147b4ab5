// takorin's web page as a learner meets it, in a real Chromium, against a server that
// behaves like `python3 -m http.server` (Last-Modified dates, no Cache-Control): offline
// after exactly one visit, a server that hangs or answers 404, an update after a rebuild
// whose files keep old dates, two tabs, a phone's viewport and a laptop's, and the page's
// messages. Prints how long a visit waits for a hanging server.
//
// Usage: node site_test.mjs SITE_DIR TAKORIN_SIM DATA_DIR
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { check, decodePng, finish, storedFile, threw } from './support.mjs';

if (process.argv.length !== 5) {
  console.error('usage: node site_test.mjs SITE_DIR TAKORIN_SIM DATA_DIR');
  process.exit(2);
}
const [builtSite, sim, data] = process.argv.slice(2).map(p => path.resolve(p));
const here = path.dirname(new URL(import.meta.url).pathname);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'takorin-site-'));


// ---- Two builds of the site, their files a month old ----------------------------------------
const MONTH_AGO = new Date(Date.now() - 30 * 86400e3);
function copySite(name) {
  const dir = path.join(work, name);
  fs.cpSync(builtSite, dir, { recursive: true });
  return dir;
}
function age(dir) {
  for (const f of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, f), MONTH_AGO, MONTH_AGO);
}
const siteA = copySite('site-a');
age(siteA);
// Build B: the first Thai lesson's first letter changed inside takorin.data (same length,
// so the packed file list still holds), and takorin.build made as the build makes it.
const lessonA = fs.readFileSync(path.join(data, '01trthai.txt'));
const lessonB = Buffer.from(lessonA);
lessonB[0] = lessonB[0] === 0xA1 ? 0xA2 : 0xA1;
const siteB = copySite('site-b');
{
  const packed = fs.readFileSync(path.join(siteB, 'takorin.data'));
  const at = packed.indexOf(lessonA);
  if (at < 0) throw new Error('01trthai.txt not found in takorin.data');
  lessonB.copy(packed, at);
  fs.writeFileSync(path.join(siteB, 'takorin.data'), packed);
  execFileSync('cmake', [`-DSITE=${siteB}`, '-P', path.join(here, '../../platform/web/site_manifest.cmake')]);
}
age(siteB);
const buildOf = dir => JSON.parse(fs.readFileSync(path.join(dir, 'takorin.build'), 'utf8')).build;

// ---- The server: as python's http.server, or hanging, or 404 for everything, or gone ---------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };
const server = { dir: siteA, mode: 'serve', log: [], broken: new Set() };
const hanging = new Set();
const httpServer = http.createServer((request, response) => {
  let name = new URL(request.url, 'http://host').pathname;
  server.log.push(name);
  if (server.mode === 'hang') { hanging.add(response); return; }
  if (server.mode === 'down') { request.socket.destroy(); return; }
  if (name === '/') name = '/index.html';
  const file = path.join(server.dir, path.normalize(name));
  if (server.mode === '404' || server.broken.has(name) || !file.startsWith(server.dir) || !fs.existsSync(file)) {
    response.writeHead(404, { 'Content-Type': 'text/html' });
    response.end('<html><body>404 Not Found</body></html>');
    return;
  }
  const modified = fs.statSync(file).mtime;
  modified.setMilliseconds(0);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  if (!isNaN(since) && modified.getTime() <= since) { response.writeHead(304); response.end(); return; }
  response.writeHead(200, {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Last-Modified': modified.toUTCString(),
  });
  response.end(fs.readFileSync(file));
});
await new Promise(resolve => httpServer.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${httpServer.address().port}`;
const release = () => { for (const r of hanging) r.destroy(); hanging.clear(); };

// ---- The runner: the settings file a key script leaves ----------------------------------------
function simSettings(script) {
  const dir = fs.mkdtempSync(path.join(work, 'sim-'));
  for (const f of fs.readdirSync(data))
    if (f.endsWith('.txt') || f === 'takorin.fon' || f === 'takorin.set') fs.copyFileSync(path.join(data, f), path.join(dir, f));
  try {
    execFileSync(sim, ['--dir', dir, '--keys', '-', '--limit', '5'], { input: script + ' close', stdio: ['pipe', 'ignore', 'inherit'] });
  } catch (e) {
    if (e.status !== 0 && e.status !== 124) throw e;
  }
  return Array.from(fs.readFileSync(path.join(dir, 'takorin.set')));
}

// ---- The browser ------------------------------------------------------------------------------
const browserArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
const context = await chromium.launchPersistentContext(path.join(work, 'profile'),
  { executablePath, headless: true, args: browserArgs, viewport: { width: 1280, height: 960 } });
const page = context.pages()[0] || await context.newPage();
const pageErrors = [];
context.on('weberror', e => pageErrors.push(e.error().message));

const running = p => p.waitForFunction(() => window.takorinTest && window.takorinTest.running() &&
  window.takorinTest.stats.firstKeyWait !== null, null, { timeout: 15000 }).then(() => true, () => false);
// A visit: the page at address, the program running in it; returns the seconds it took.
async function visit(p, address, what) {
  const t0 = Date.now();
  const loaded = await p.goto(origin + address, { timeout: 20000 }).then(() => true, e => (console.log(e.message), false));
  const ok = loaded && await running(p);
  check(ok, what + ': the program does not start');
  return (Date.now() - t0) / 1000;
}
const programFile = (p, name) => p.evaluate(name => window.takorinTest.file(name), name);
const cacheNames = p => p.evaluate(async () => (await caches.keys()).filter(n => n.startsWith('takorin-')));
// Polls what() until it gives want (compared as JSON), for up to 5 s; returns the last answer.
async function settles(what, want) {
  let got;
  for (const t0 = Date.now(); Date.now() - t0 < 5000; await new Promise(r => setTimeout(r, 100)))
    if (JSON.stringify(got = await what()) === JSON.stringify(want)) break;
  return got;
}
const says = (p, ...parts) => p.evaluate(() => window.takorinTest.text()).then(t => parts.every(x => t.includes(x)));

const storedSettings = p => storedFile(p, 'takorin.set');
async function keys(p, list) {
  for (const k of list) { await p.keyboard.press(k); await p.waitForTimeout(120); }
}

const started = Date.now();
try {
  // 1. Offline after exactly one visit, of the folder's address only: both names of the page
  // come back without the server.
  await visit(page, '/?test', 'first visit');
  const installed = await page.evaluate(() => navigator.serviceWorker.ready.then(r => !!r.active));
  check(installed, 'no offline worker after the first visit');
  check(JSON.stringify(await cacheNames(page)) === JSON.stringify(['takorin-' + buildOf(siteA)]),
    `after one visit the caches are ${await cacheNames(page)}`);
  check(!server.log.some(n => n === '/favicon.ico') && server.log.includes('/favicon.png'),
    `the page's icon: requests ${[...new Set(server.log)]}`);
  // Each file of the build came once, the page too (the offline copy takes the page and the
  // program from the HTTP cache), and the worker once.
  const fetched = name => server.log.filter(n => n === name).length;
  const once = ['/sw.js', '/takorin.js', '/takorin.wasm', '/takorin.data', '/takorin.webmanifest'];
  check(fetched('/') + fetched('/index.html') + fetched('/takorin.html') === 1 && once.every(n => fetched(n) === 1),
    `the first visit fetched ${server.log.filter(n => n !== '/takorin.build')}`);
  // Installable as a program: Chromium finds the manifest sound, with the Thai and the
  // English name, and has no objection to installing the page.
  const cdp = await context.newCDPSession(page);
  const { errors, data: manifestText } = await cdp.send('Page.getAppManifest');
  const manifest = JSON.parse(manifestText || '{}');
  check(errors.length === 0 && /ฝึกพิมพ์/.test(manifest.name) && /touch typing/.test(manifest.name) &&
    manifest.display === 'standalone', `the web app manifest: ${JSON.stringify(errors)} ${manifestText}`);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `Chromium will not install the page: ${JSON.stringify(installabilityErrors)}`);
  await cdp.detach();
  // axe-core finds nothing to fault in the running page (landmarks, its heading, names).
  await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
  const faults = await page.evaluate(() => window.axe.run(document).then(r => r.violations.map(v => v.id)));
  check(faults.length === 0, `axe-core faults the page: ${faults}`);
  await context.setOffline(true);
  await visit(page, '/?test', 'offline, the folder');
  await visit(page, '/takorin.html?test', 'offline, takorin.html');
  await context.setOffline(false);
  server.mode = 'down';
  await visit(page, '/index.html?test', 'server gone, index.html');

  // 2. A server that hangs, and one that answers 404 for everything: the stored copy.
  server.mode = 'hang';
  const hangSeconds = await visit(page, '/?test', 'hanging server');
  console.log(`a visit with a hanging server: the program runs after ${hangSeconds.toFixed(1)} s (budget 6 s)`);
  release();
  server.mode = '404';
  const notFoundSeconds = await visit(page, '/?test', 'server answering 404');
  console.log(`a visit with a server answering 404: the program runs after ${notFoundSeconds.toFixed(1)} s (budget 3 s)`);
  check(JSON.stringify(await cacheNames(page)) === JSON.stringify(['takorin-' + buildOf(siteA)]),
    `an error answer changed the stored copy: ${await cacheNames(page)}`);
  server.mode = 'serve';
  server.broken.add('/takorin.data'); // a half-copied new build on the server (its changed file missing)

  // 3. A rebuild whose files keep the old dates: the next visit has the new lesson, and the
  // whole page is of one build. A new build that cannot be fetched whole changes nothing.
  fs.cpSync(siteB, path.join(work, 'site-b-broken'), { recursive: true, preserveTimestamps: true });
  server.dir = path.join(work, 'site-b-broken');
  await visit(page, '/?test', 'a broken new build on the server');
  check(JSON.stringify(await programFile(page, '01trthai.txt')) === JSON.stringify([...lessonA]),
    'a new build with a missing file replaced the stored one');
  server.broken.clear();
  server.dir = siteA;
  await visit(page, '/?test', 'build A again');
  server.dir = siteB;
  await visit(page, '/?test', 'after the rebuild');
  const lessonSeen = await programFile(page, '01trthai.txt');
  check(JSON.stringify(lessonSeen) === JSON.stringify([...lessonB]), 'after a rebuild the page still has the old lesson');
  const afterRebuild = await settles(() => cacheNames(page), ['takorin-' + buildOf(siteB)]);
  check(JSON.stringify(afterRebuild) === JSON.stringify(['takorin-' + buildOf(siteB)]),
    `after the rebuild the caches are ${afterRebuild} (build A ${buildOf(siteA)}, B ${buildOf(siteB)})`);
  await context.setOffline(true);
  await visit(page, '/takorin.html?test', 'offline after the rebuild');
  check(JSON.stringify(await programFile(page, '01trthai.txt')) === JSON.stringify([...lessonB]),
    'offline after a rebuild the page has the old lesson');
  await context.setOffline(false);

  // 4. Two tabs: the second says in Thai and English that takorin is open in the first, and
  // its button takes over: the first stores what it has and stops; then it writes nothing.
  await page.goto(origin + '/sw.js');
  await page.evaluate(() => new Promise(resolve => {
    const r = indexedDB.open('takorin', 1);
    r.onsuccess = () => { const t = r.result.transaction('files', 'readwrite'); t.objectStore('files').clear(); t.oncomplete = () => { r.result.close(); resolve(); }; };
  }));
  await visit(page, '/takorin.html?test', 'first tab');
  const second = await context.newPage();
  await second.goto(origin + '/takorin.html?test');
  await second.waitForFunction(() => window.takorinTest && window.takorinTest.tabState() === 'waiting');
  check(await says(second, 'takorin เปิดอยู่ในอีกแท็บหนึ่ง', 'takorin is open in another tab', 'Use it here'),
    `the second tab says: ${await second.evaluate(() => window.takorinTest.text())}`);
  await second.screenshot({ path: path.join(process.env.TAKORIN_WEB_SHOTS || work, 'web-second-tab.png') });
  await page.bringToFront();
  await keys(page, ['Escape']);
  await page.waitForTimeout(500);
  await keys(page, ['F7', 'Tab', 'ArrowDown', 'Enter']); // Pattachote, saved
  const firstSaved = simSettings('Esc F7 Tab Down Enter');
  const savedFirst = await settles(() => programFile(page, 'takorin.set'), firstSaved);
  check(JSON.stringify(savedFirst) === JSON.stringify(firstSaved), `the first tab saved ${savedFirst}, the runner ${firstSaved}`);
  await second.bringToFront();
  await second.click('#notice button');
  check(await running(second), 'the second tab did not take over');
  check(await says(page, 'takorin is now open in another tab', 'บทเรียนของคุณบันทึกไว้แล้ว'),
    `the first tab says: ${await page.evaluate(() => window.takorinTest.text())}`);
  await page.screenshot({ path: path.join(process.env.TAKORIN_WEB_SHOTS || work, 'web-first-tab-away.png') });
  check(JSON.stringify(await programFile(second, 'takorin.set')) === JSON.stringify(firstSaved),
    `the second tab starts with ${await programFile(second, 'takorin.set')}, the first left ${firstSaved}`);
  await keys(second, ['Escape']);
  await second.waitForTimeout(500);
  await keys(second, ['F7', 'Tab', 'ArrowUp', 'Enter']); // Kedmanee again, saved
  await settles(() => programFile(second, 'takorin.set').then(f => f[0]), 1 - firstSaved[0]);
  await page.close(); // the first tab, closed now, must not put its record back
  await second.waitForTimeout(300);
  const secondSaved = await programFile(second, 'takorin.set');
  const stored = await storedSettings(second);
  check(stored && JSON.stringify(stored.bytes) === JSON.stringify(secondSaved) && secondSaved[0] !== firstSaved[0],
    `after the first tab closed the record is ${stored && stored.bytes}, the second tab's ${secondSaved}`);

  // A closing tab's journal goes over the store only when it is newer.
  const journal = async (bytes, stamp) => second.evaluate(([bytes, stamp]) => localStorage.setItem('takorin.journal',
    JSON.stringify({ 'takorin.set': { data: btoa(String.fromCharCode(...bytes)), stamp } })), [bytes, stamp]);
  const older = [1, 1, 1, 1, 1, 1, 1];
  await second.goto(origin + '/sw.js'); // the program stores the lesson as it leaves
  const beforeJournal = await storedSettings(second);
  await journal(older, beforeJournal.stamp - 1);
  await visit(second, '/takorin.html?test', 'an older journal');
  check(JSON.stringify(await programFile(second, 'takorin.set')) === JSON.stringify(beforeJournal.bytes),
    `an older journal was replayed: ${await programFile(second, 'takorin.set')}`);
  await second.goto(origin + '/sw.js');
  const newer = [0, 1, 14, 15, 11, 8, 4];
  await journal(newer, Date.now() + 60000);
  await visit(second, '/takorin.html?test', 'a newer journal');
  check(JSON.stringify(await programFile(second, 'takorin.set')) === JSON.stringify(newer),
    `a newer journal was not replayed: ${await programFile(second, 'takorin.set')}`);
  await second.close();

  // 5. Screens of other sizes, each in a browser of its own.
  const browser = await chromium.launch({ executablePath, headless: true, args: browserArgs });
  const placed = p => p.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, smooth: getComputedStyle(document.getElementById('screen')).imageRendering };
  });
  // A phone (412 x 915 at a pixel ratio of 2.625): the screen across the width, smoothly
  // (no whole number of device pixels fills it), and the page says once that takorin needs
  // a keyboard, its message clear of the page's buttons.
  const phone = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  const phonePage = await phone.newPage();
  await visit(phonePage, '/?test', 'phone');
  const onPhone = await placed(phonePage);
  check(onPhone.width > 400 && onPhone.width <= 412 && onPhone.smooth === 'auto',
    `on the phone the screen is ${JSON.stringify(onPhone)}`);
  await phonePage.tap('#screen');
  await phonePage.waitForTimeout(200);
  check(await says(phonePage, 'takorin ต้องใช้แป้นพิมพ์จริง', 'takorin needs a physical keyboard'),
    `the phone's page says: ${await phonePage.evaluate(() => window.takorinTest.text())}`);
  await phonePage.screenshot({ path: path.join(process.env.TAKORIN_WEB_SHOTS || work, 'web-phone.png') });
  check(!(await phonePage.evaluate(() => {
    const [a, b] = ['hint', 'reports'].map(id => document.getElementById(id).getBoundingClientRect());
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  })), 'on the phone the page\'s buttons cover the keyboard message');
  await phonePage.tap('#hint'); // read and put away
  await phonePage.tap('#screen');
  await phonePage.waitForTimeout(200);
  check(await phonePage.evaluate(() => document.getElementById('hint').hidden), 'the keyboard message came twice');
  await phone.close();
  // At a pixel ratio of 1 the phone's screen is scaled down to fit, smoothly.
  const small = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const smallPage = await small.newPage();
  await visit(smallPage, '/?test', 'phone at a pixel ratio of 1');
  const onSmall = await placed(smallPage);
  check(onSmall.left >= 0 && onSmall.width <= 412 && onSmall.width > 400 && onSmall.smooth === 'auto',
    `at a pixel ratio of 1 the phone's screen is ${JSON.stringify(onSmall)}`);
  await small.close();
  // The screen's own sizes below: the keyboard strip off (web_test.mjs places it).
  const stripOff = c => c.addInitScript(() => {
    if (!localStorage.getItem('takorin.strip')) localStorage.setItem('takorin.strip', 'off');
  });
  // A 1366 x 768 laptop (its window 1366 x 657): whole pixels at first, the larger size,
  // smoothed, on the learner's choice, kept for the next visit.
  const laptop = await browser.newContext({ viewport: { width: 1366, height: 657 } });
  await stripOff(laptop);
  const laptopPage = await laptop.newPage();
  await visit(laptopPage, '/?test', 'laptop');
  const atFirst = await placed(laptopPage);
  check(atFirst.width === 640 && atFirst.height === 480 && await laptopPage.isVisible('#larger'),
    `on the laptop the screen is ${JSON.stringify(atFirst)} at first`);
  await laptopPage.click('#larger');
  check(await laptopPage.evaluate(() => document.activeElement.id) === 'screen', 'the size button kept the focus');
  await visit(laptopPage, '/?test', 'laptop, again');
  const chosen = await placed(laptopPage);
  check(chosen.height === 657 && chosen.width === 876 && chosen.smooth === 'auto' &&
    /Larger, smoothed/.test(await laptopPage.innerText('#larger')), `on the laptop the larger screen is ${JSON.stringify(chosen)}`);
  await laptopPage.screenshot({ path: path.join(process.env.TAKORIN_WEB_SHOTS || work, 'web-laptop-larger.png') });
  await laptop.close();
  // Crisp sizes: at a whole size every pixel of the screen is that many device pixels square
  // (the page's screenshot, in device pixels, is the canvas enlarged exactly), also at the
  // pixel ratios of Windows' 125 % and 150 %; the buttons never cover the screen.
  const palette = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
  const windows = [
    ['1366 x 657 at 1', 1366, 657, 1, 1],
    ['1280 x 1000 at 1.25', 1280, 1000, 1.25, 2],
    ['1000 x 800 at 1.5', 1000, 800, 1.5, 2],
    ['1280 x 960 at 1 (twice the screen, no room for the buttons)', 1280, 960, 1, 1],
    ['1280 x 1010 at 1', 1280, 1010, 1, 2],
  ];
  for (const [what, width, height, ratio, want] of windows) {
    const c = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio });
    await stripOff(c);
    const p = await c.newPage();
    await visit(p, '/?test', what);
    await p.waitForTimeout(300);
    const seen = await p.evaluate(() => {
      const rect = id => document.getElementById(id).getBoundingClientRect().toJSON();
      return { screen: rect('screen'), buttons: ['reports', 'sizes', 'keys'].filter(id => !document.getElementById(id).hidden).map(rect),
        pixels: window.takorinTest.pixels() };
    });
    const shot = decodePng(await p.screenshot({ scale: 'device' }));
    const { left, top, width: w, height: h } = seen.screen;
    const x0 = Math.round(left * ratio), y0 = Math.round(top * ratio), scale = w * ratio / 640;
    const colours = Buffer.from(seen.pixels, 'base64');
    let wrong = 0;
    for (let y = 0; y < 480 * want; ++y)
      for (let x = 0; x < 640 * want; ++x)
        if (shot.rgb(x0 + x, y0 + y) !== palette[colours[Math.floor(y / want) * 640 + Math.floor(x / want)]]) ++wrong;
    // (CSS layout keeps sizes and places in 1/64 px: a whole number of device pixels comes
    // back within that.)
    check(Math.abs(scale - want) < 0.001 && Math.abs(left * ratio - x0) < 0.05 && Math.abs(top * ratio - y0) < 0.05 && wrong === 0,
      `${what}: the screen is ${scale} device pixels a pixel at (${left * ratio}, ${top * ratio}), ${wrong} device pixels not the canvas's`);
    const covered = seen.buttons.filter(b => b.left < left + w && left < b.right && b.top < top + h && top < b.bottom);
    check(covered.length === 0, `${what}: buttons cover the screen: ${JSON.stringify(covered)}`);
    await c.close();
  }

  // 6. Messages: a program that cannot load says so in Thai and English, plainly; the page
  // has a text without scripts, and the canvas a name and a description.
  server.broken.add('/takorin.wasm');
  const fresh = await browser.newContext();
  const freshPage = await fresh.newPage();
  await freshPage.goto(origin + '/?test');
  await freshPage.waitForSelector('#notice:not([hidden])', { timeout: 10000 }).catch(() => {});
  const failure = await freshPage.evaluate(() => {
    const n = document.getElementById('notice'), style = getComputedStyle(n);
    return { text: n.innerText, size: parseFloat(style.fontSize), color: style.color, hidden: n.hidden };
  });
  check(!failure.hidden && failure.text.includes('เปิด takorin ไม่ได้') && failure.text.includes('takorin could not start') &&
    failure.size >= 18 && failure.color === 'rgb(255, 255, 255)', `a load failure says ${JSON.stringify(failure)}`);
  await freshPage.screenshot({ path: path.join(process.env.TAKORIN_WEB_SHOTS || work, 'web-cannot-start.png') });
  server.broken.clear();
  const described = await freshPage.evaluate(() => {
    const c = document.getElementById('screen');
    return [c.getAttribute('aria-label'), document.getElementById(c.getAttribute('aria-describedby')).textContent];
  });
  check(/ฝึกพิมพ์/.test(described[0]) && /typing tutor/.test(described[0]) && /แป้นพิมพ์/.test(described[1]) &&
    /needs a keyboard/.test(described[1]), `the canvas is described as ${described}`);
  const html = fs.readFileSync(path.join(builtSite, 'takorin.html'), 'utf8');
  const noscript = /<noscript>([\s\S]*)<\/noscript>/.exec(html);
  check(noscript && noscript[1].includes('JavaScript') && /[\u0E00-\u0E7F]/.test(noscript[1]) && noscript[1].includes('needs JavaScript'),
    'the page has no text for a browser without scripts');
  await fresh.close();
  await browser.close();
  check(pageErrors.length === 0, `page errors: ${pageErrors}`);
} catch (e) {
  threw(e);
} finally {
  release();
  await context.close().catch(() => {});
  httpServer.close();
  fs.rmSync(work, { recursive: true, force: true });
}
finish('site test', started);
