// What the web page keeps, in a real Chromium: a save that the tab's closing cuts short, a
// frozen tab whose program another tab takes, a browser that gives the page no room, site
// data cleared while the page is open, and a database of the page's name without its store.
// Each case in a browser context of its own (its own storage), against the runner's files.
//
// Usage: node store_test.mjs SITE_DIR TAKORIN_SIM DATA_DIR
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, closeRun, finish, newTab as openTab, running, runnerFiles, serve, storedFiles, threw } from './support.mjs';

if (process.argv.length !== 5) {
  console.error('usage: node store_test.mjs SITE_DIR TAKORIN_SIM DATA_DIR');
  process.exit(2);
}
const [site, sim, data] = process.argv.slice(2).map(p => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'takorin-store-'));
const shots = process.env.TAKORIN_WEB_SHOTS || work;
const { server, origin } = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const pageErrors = [];

const newTab = context => openTab(context, pageErrors);
async function visit(p, what) {
  await p.goto(origin + '/takorin.html?test');
  return check(await running(p), what + ': the program does not start');
}
async function keys(p, list, gap = 60) {
  for (const k of list) { await p.keyboard.press(k); await p.waitForTimeout(gap); }
}
const file = (p, name) => p.evaluate(name => window.takorinTest.file(name), name).catch(() => null);
const text = p => p.evaluate(() => window.takorinTest.text());
// A record's practice lines as what they say of the practice (not its times).
const practices = log => log === null || log === undefined ? [] : Buffer.from(log).toString('latin1').split('\n')
  .slice(1).filter(Boolean).map(line => line.split('\t')).map(f => [f[3], f[4], f[7], f[8], f[10]].join(' '));
const TYPED = ['a', 's', 'd']; // one right key and two wrong ones on the first Thai lesson
const PATTACHOTE = ['F7', 'Tab', 'ArrowDown', 'Enter'];

const started = Date.now();
try {
  // 1. A save cut short: the settings saved on the settings screen (its lever still moving
  // for seconds), then the tab closed at once. The next visit has the new layout and the
  // practice's line in the record, as the runner keeps them.
  const want = runnerFiles(sim, data, work, 'Esc "asd" F7 Tab Down Enter close');
  for (const ms of [100, 500, 1000]) {
    const context = await browser.newContext();
    const page = await newTab(context);
    if (await visit(page, `closed ${ms} ms after a save`)) {
      await keys(page, ['Escape']);
      await page.waitForTimeout(500);
      await keys(page, [...TYPED, ...PATTACHOTE]);
      await page.waitForTimeout(ms);
      await page.close();
      const again = await newTab(context);
      await visit(again, `the visit after closing ${ms} ms after a save`);
      const settings = await file(again, 'takorin.set'), log = await file(again, 'takorin.log');
      check(JSON.stringify(settings) === JSON.stringify(want.set),
        `closed ${ms} ms after the save: the settings are ${settings}, the runner's ${want.set}`);
      check(JSON.stringify(practices(log)) === JSON.stringify(practices(want.log)),
        `closed ${ms} ms after the save: the record has ${practices(log)}, the runner's ${practices(want.log)}`);
    }
    await context.close();
  }

  // 2. A tab whose program another tab takes: one that answers stores its practice and says
  // so; one frozen past the take-over writes nothing over the new tab's files when it wakes,
  // and says that its lesson was not saved.
  for (const frozen of [false, true]) {
    const context = await browser.newContext();
    const first = await newTab(context);
    await visit(first, `first tab (${frozen ? 'frozen' : 'answering'})`);
    await keys(first, ['Escape']);
    await first.waitForTimeout(500);
    await keys(first, TYPED);
    const second = await newTab(context);
    await second.goto(origin + '/takorin.html?test');
    await second.waitForFunction(() => window.takorinTest && window.takorinTest.tabState() === 'waiting');
    const cdp = await context.newCDPSession(first);
    if (frozen) {
      await cdp.send('Debugger.enable');
      cdp.send('Debugger.pause'); // at the page's next task: its timers, the other tab's word
    }
    await second.click('#notice button');
    check(await running(second), `the second tab did not take over from a${frozen ? ' frozen' : 'n answering'} tab`);
    if (frozen) {
      await second.waitForTimeout(1000);
      const before = await storedFiles(second);
      await cdp.send('Debugger.resume');
      await first.waitForFunction(() => window.takorinTest.tabState() === 'away', null, { timeout: 10000 }).catch(() => {});
      await first.waitForTimeout(1000);
      const after = await storedFiles(second);
      check(JSON.stringify(after) === JSON.stringify(before), `the frozen tab wrote when it woke: ${Object.keys(after)}`);
      check((await text(first)).includes('Your lesson in this tab was not saved.') &&
        (await text(first)).includes('ไม่ได้บันทึกไว้'), `the woken tab says: ${await text(first)}`);
      await first.screenshot({ path: path.join(shots, 'web-woken-tab.png') });
    } else {
      check((await text(first)).includes('Your lesson has been saved.'), `the first tab says: ${await text(first)}`);
      const line = practices(await file(second, 'takorin.log'));
      check(line.length === 1 && line[0].endsWith(' 1 2 bd:1:2'), `the second tab's record: ${line}`);
    }
    await context.close();
  }

  // 3. No room: with a quota of 1,000 bytes the page says at once, in Thai and English, that
  // progress cannot be kept, and its buttons there download the report; the program goes on.
  {
    const context = await browser.newContext();
    const page = await newTab(context);
    await page.goto('about:blank');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1000 });
    await visit(page, 'a quota of 1,000 bytes');
    await page.waitForSelector('#hint:not([hidden])', { timeout: 5000 }).catch(() => {});
    const said = await text(page);
    check(said.includes('Your progress cannot be kept in this browser') && said.includes('เก็บความก้าวหน้าของคุณไว้ไม่ได้'),
      `with no room the page says: ${said}`);
    await keys(page, ['Escape']);
    await page.waitForTimeout(500);
    await keys(page, [...TYPED, 'F8']);
    await page.waitForTimeout(500);
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 5000 }),
      page.click('#hint button:first-of-type')]);
    const sheet = fs.readFileSync(await download.path(), 'utf8');
    check(download.suggestedFilename() === 'takorin-results.html' && sheet.includes('01trthai.txt'),
      `the download offered: ${download.suggestedFilename()}`);
    await page.screenshot({ path: path.join(shots, 'web-no-room.png') });
    await keys(page, PATTACHOTE);
    await page.waitForFunction(() => (window.takorinTest.file('takorin.set') || [])[0] === 0, null, { timeout: 8000 })
      .catch(() => {});
    check((await file(page, 'takorin.set'))[0] === 0, 'with no room a save stops the program');
    await context.close();
  }

  // 4. Site data cleared while the page is open, and a database of the page's name without
  // its store (an old version, a newer one): the next save is kept all the same, with no
  // word of trouble.
  const breakers = [
    ['site data cleared', null],
    ['a database without the store', [1, []]],
    ['a newer database with another store', [7, ['other']]],
  ];
  for (const [what, made] of breakers) {
    const context = await browser.newContext();
    const page = await newTab(context);
    if (made) {
      await page.goto(origin + '/sw.js');
      await page.evaluate(([version, names]) => new Promise(resolve => {
        const request = indexedDB.open('takorin', version);
        request.onupgradeneeded = () => names.forEach(n => request.result.createObjectStore(n));
        request.onsuccess = () => { request.result.close(); resolve(); };
      }), made);
    }
    await visit(page, what);
    await keys(page, ['Escape']);
    await page.waitForTimeout(500);
    if (!made) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
      await page.waitForTimeout(300);
    }
    await keys(page, [...TYPED, ...PATTACHOTE]);
    await page.waitForFunction(() => (window.takorinTest.file('takorin.set') || [])[0] === 0, null, { timeout: 8000 })
      .catch(() => {});
    await page.waitForTimeout(300);
    await visit(page, what + ', the next visit');
    const settings = await file(page, 'takorin.set'), log = await file(page, 'takorin.log');
    check(JSON.stringify(settings) === JSON.stringify(want.set) &&
      JSON.stringify(practices(log)) === JSON.stringify(practices(want.log)),
    `${what}: the next visit has the settings ${settings} and the record ${practices(log)}`);
    check(!(await text(page)).includes('cannot be kept'), `${what}: the page says ${await text(page)}`);
    await context.close();
  }
  check(pageErrors.length === 0, `page errors: ${pageErrors}`);
} catch (e) {
  threw(e);
} finally {
  await closeRun(browser, server, work);
}
finish('store test', started);
