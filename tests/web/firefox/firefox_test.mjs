// takorin's web page in Firefox (Debian's firefox-esr, driven through WebDriver BiDi by
// puppeteer-core), in a real X server: Alt pressed and released with real key events
// (xdotool) must not open Firefox's menu bar, so that the next letter reaches the program;
// and the page starts without the server after exactly one visit.
//
// Usage (under an X server, e.g. xvfb-run): node firefox_test.mjs SITE_DIR
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync, spawnSync } from 'node:child_process';
import { check, closeRun, finish, serve, threw } from '../support.mjs';

if (process.argv.length !== 3 || !process.env.DISPLAY) {
  console.error('usage (with DISPLAY set): node firefox_test.mjs SITE_DIR');
  process.exit(2);
}
const site = path.resolve(process.argv[2]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'takorin-firefox-'));


let down = false; // the server drops every connection
const { server, origin } = await serve(site, () => down);

const xdotool = (...args) => execFileSync('xdotool', args, { encoding: 'utf8', timeout: 30000 }).trim();
const started = Date.now();
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  headless: false,
  userDataDir: path.join(work, 'profile'),
  defaultViewport: { width: 1280, height: 960 },
  extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false },
  protocolTimeout: 30000,
});
try {
  const page = (await browser.pages())[0] || await browser.newPage();
  // What the page gets of the keys, and which of them it keeps from the browser.
  await page.evaluateOnNewDocument(() => {
    window.seen = [];
    addEventListener('keydown', e => window.seen.push(e.code), true);
    const prevent = Event.prototype.preventDefault;
    window.kept = [];
    Event.prototype.preventDefault = function () {
      if (this.type === 'keydown' || this.type === 'keyup') window.kept.push(this.type + ':' + this.code);
      return prevent.call(this);
    };
  });
  const running = () => page.waitForFunction(() => window.takorinTest && window.takorinTest.running() &&
    window.takorinTest.stats.firstKeyWait !== null, { timeout: 15000 }).then(() => true, () => false);

  await page.goto(origin + '/takorin.html?test');
  check(await running(), 'the program does not start in Firefox');

  // Real key events: the window has the X focus, the page the keyboard's.
  // Firefox's window found by its process: without a UTF-8 locale its title is only in
  // _NET_WM_NAME, where a search by name does not look.
  const pause = ms => new Promise(resolve => setTimeout(resolve, ms));
  let firefoxWindow = '';
  for (const t0 = Date.now(); !firefoxWindow && Date.now() - t0 < 30000; await pause(200))
    firefoxWindow = spawnSync('xdotool', ['search', '--onlyvisible', '--pid', String(browser.process().pid)],
      { encoding: 'utf8' }).stdout.trim().split('\n')[0];
  if (!firefoxWindow) throw new Error('no visible window of the Firefox process after 30 s');
  xdotool('windowfocus', '--sync', firefoxWindow);
  await page.focus('#screen');
  xdotool('key', '--delay', '100', 'Escape'); // the help screen goes
  await pause(700);
  await page.evaluate(() => { window.seen.length = 0; window.kept.length = 0; });
  xdotool('key', '--delay', '100', 'Alt_L'); // pressed and released alone
  await pause(400);
  xdotool('key', '--delay', '100', 'a');
  await page.waitForFunction(() => window.seen.includes('KeyA'), { timeout: 3000 }).catch(() => {});
  const { seen, kept } = await page.evaluate(() => ({ seen: window.seen, kept: window.kept }));
  if (!seen.includes('KeyA')) xdotool('key', 'Escape'); // out of the menu bar
  check(kept.includes('keydown:AltLeft') && kept.includes('keyup:AltLeft'), `Alt is not kept from Firefox: ${kept}`);
  check(seen.indexOf('KeyA') > seen.indexOf('AltLeft') && kept.includes('keydown:KeyA'),
    `after Alt the next letter did not reach the program: seen ${seen}, kept ${kept}`);
  await page.screenshot({ path: path.join(process.env.TAKORIN_WEB_SHOTS || work, 'firefox-after-alt.png') });

  // Offline after exactly one visit: the worker holds the whole page by then.
  const ready = await page.evaluate(() => navigator.serviceWorker.ready.then(r => !!r.active));
  check(ready, 'no offline worker in Firefox after one visit');
  down = true;
  await page.goto(origin + '/?test').catch(e => console.log(e.message));
  check(await running(), 'Firefox does not start the page without the server after one visit');
  await page.goto(origin + '/takorin.html?test').catch(e => console.log(e.message));
  check(await running(), 'Firefox does not start takorin.html without the server after one visit');
  down = false;

  // A save cut short: Pattachote saved on the settings screen (its lever still moving for
  // seconds), the tab reloaded 0.1 s later; the page starts again with it.
  await page.focus('#screen');
  await page.keyboard.press('Escape');
  await pause(500);
  for (const k of ['F7', 'Tab', 'ArrowDown', 'Enter']) { await page.keyboard.press(k); await pause(60); }
  await pause(100);
  await page.reload();
  const settings = await running() ? await page.evaluate(() => window.takorinTest.file('takorin.set')) : null;
  check(settings && settings[0] === 0, `Firefox: a reload just after a save left the settings ${settings}`);
} catch (e) {
  threw(e);
} finally {
  await closeRun(browser, server, work);
}
finish('Firefox test', started);
