// The web page as takorin-class serves it, in Chromium: two learners sign in on two browser
// contexts (two PCs) and practise; the server is stopped; each practises twice more (one
// reloads, the other's program moves to a second tab) and sees what has not been sent; the
// server comes back on its port: the teacher's sheet has every practice once. A PC whose
// clock is days behind has its practices placed by the server's clock. A new PIN ends a
// sign-in: what is practised then waits for the next sign-in (no other learner's takes its
// place meanwhile). A PC opened again has what the
// learner practised elsewhere meanwhile. Signed out, the PC keeps nothing of the learner;
// signed in on a new PC, F2 shows the whole record.
// Usage: node classroom_test.mjs TAKORIN_CLASS SITE_DIR
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, finish, newTab as openTab, running as isRunning, startClassServer, storedFiles } from './support.mjs';

const [program, site] = process.argv.slice(2).map(p => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'takorin-classroom-'));
const shots = process.env.TAKORIN_WEB_SHOTS || work;
let server = null;
process.on('exit', () => {
  if (server) server.kill('SIGKILL');
  fs.rmSync(work, { recursive: true, force: true });
});
const db = path.join(work, 'class.db');
execFileSync(program, ['teacher', 'add', 'Khru Somsri', '--db', db], { input: 'correct horse\n' });

// The server on 127.0.0.1 (a free port the first time, the same one after); its port.
async function startServer(port = 0) {
  const started = await startClassServer(program, ['serve', '--db', db, '--listen', `127.0.0.1:${port}`, '--site', site]);
  server = started.child;
  return started.port;
}
async function stopServer() {
  const ended = new Promise(resolve => server.once('exit', resolve));
  server.kill('SIGTERM');
  await ended;
  server = null;
}
const port = await startServer();
const origin = `http://127.0.0.1:${port}`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
});
const pageErrors = [];
const newTab = context => openTab(context, pageErrors);
const running = p => isRunning(p, 20000);
const classroom = p => p.evaluate(() => window.takorinTest.classroom());
const practicesIn = log => (log ? Buffer.from(log).toString('utf8').split('\n').filter(l => /^2\t/.test(l)) : []);
const record = p => p.evaluate(() => window.takorinTest.file('takorin.log')).then(practicesIn);
const until = (p, what, test, ms = 60000) => p.waitForFunction(test, null, { timeout: ms, polling: 200 })
  .then(() => true, () => check(false, what));

async function signIn(p, code, name, pin) {
  await p.waitForSelector('#signin:not([hidden])', { timeout: 20000 });
  await p.fill('#signin [name=code]', code);
  await p.dispatchEvent('#signin [name=code]', 'change');
  await p.fill('#signin [name=name]', name);
  await p.fill('#signin [name=pin]', pin);
  await p.click('#signin button');
  return check(await running(p), `${name}: the program does not start after signing in`) && begin(p);
}
// Past the program's opening screen, to the practice.
async function begin(p) {
  await p.click('#screen');
  await p.keyboard.press('Escape');
  await p.waitForTimeout(400);
  return true;
}
// One practice: a right key and two wrong ones, ended by the settings screen kept as it is;
// resolves when the program has written its line.
async function practise(p) {
  const before = (await record(p)).length;
  for (const k of ['a', 's', 'd']) { await p.keyboard.press(k); await p.waitForTimeout(80); }
  await p.keyboard.press('F7');
  await p.waitForTimeout(1500);
  await p.keyboard.press('Enter');
  await p.waitForFunction(n => {
    const log = window.takorinTest.file('takorin.log');
    return log && new TextDecoder().decode(Uint8Array.from(log)).split('\n').filter(l => /^2\t/.test(l)).length > n;
  }, before, { timeout: 20000 }).catch(() => check(false, 'a practice was not written'));
}
const sent = (p, what) => until(p, what, () => window.takorinTest.classroom().pending === 0);

try {
  // The teacher makes the class.
  const teacherContext = await browser.newContext();
  const teacher = await teacherContext.newPage();
  await teacher.goto(origin + '/teacher');
  await teacher.fill('input[name=name]', 'Khru Somsri');
  await teacher.fill('input[name=password]', 'correct horse');
  await teacher.click('button');
  await teacher.fill('form[action="/teacher/classes"] input[name=name]', 'ม.1/1');
  await teacher.click('form[action="/teacher/classes"] button');
  const classPath = new URL(teacher.url()).pathname;
  const code = (await teacher.locator('.code').textContent()).trim();

  // Plain visit of the site, no sign-in yet: the page asks for it in its own HTML, and the
  // program waits.
  const pcA = await browser.newContext(), pcB = await browser.newContext();
  const a = await newTab(pcA), b = await newTab(pcB);
  await a.goto(origin + '/?test');
  await a.waitForSelector('#signin:not([hidden])', { timeout: 20000 });
  check(!(await a.evaluate(() => window.takorinTest.running())), 'the program waits for the sign-in');
  const form = await a.textContent('#signin');
  check(form.includes('รหัสชั้นเรียน') && form.includes('Class code') && form.includes('PIN'), `the sign-in asks in Thai and English: ${form}`);
  await a.fill('#signin [name=code]', 'NOSUCH');
  await a.fill('#signin [name=name]', 'มาลี');
  await a.fill('#signin [name=pin]', '1234');
  await a.click('#signin button');
  await a.waitForSelector('#signin .why:not(:empty)');
  const why = await a.textContent('#signin .why');
  check(why.includes('ไม่พบชั้นเรียน') && why.includes('no class has the code NOSUCH'), `a wrong code is said: ${why}`);
  await a.screenshot({ path: path.join(shots, 'web-class-signin.png') });
  await signIn(a, code, 'มาลี', '1234'); // new to the class: joins with that PIN
  // B, on a PC whose clock is three days behind, finds มาลี on the class's list.
  const behind = new Date(Date.now() - 3 * 86400e3 - new Date().getTimezoneOffset() * 60000).toISOString().slice(0, 19);
  await b.goto(origin + '/?test&clock=' + behind);
  await b.waitForSelector('#signin:not([hidden])', { timeout: 20000 });
  await b.fill('#signin [name=code]', code.toLowerCase());
  await b.dispatchEvent('#signin [name=code]', 'change');
  await until(b, 'the class list names มาลี', () => [...document.querySelectorAll('#names option')].some(o => o.value === 'มาลี'), 10000);
  await signIn(b, code.toLowerCase(), 'Niran', '5678');

  for (const p of [a, b]) { await practise(p); await sent(p, 'the first practice was not sent'); }

  // The server away: two practices each, kept and counted on the page.
  await stopServer();
  for (const p of [a, b]) { await practise(p); await practise(p); }
  for (const [p, who] of [[a, 'A'], [b, 'B']]) {
    await until(p, `${who}: two practices wait`, () => window.takorinTest.classroom().pending === 2, 20000);
    const note = await p.textContent('#unsent');
    check(await p.isVisible('#unsent') && note.includes('not sent yet: 2') && note.includes('ยังไม่ได้ส่ง: 2'), `${who}'s note: ${note}`);
  }
  await a.screenshot({ path: path.join(shots, 'web-class-unsent.png') });
  // Signing out now would lose them: the page asks, and staying keeps them.
  await a.click('#signout');
  await until(a, 'sign out asks before losing practices', () => document.getElementById('notice').innerText.includes('Signing out now loses what is not sent'), 15000);
  await a.click('#notice button:nth-of-type(2)');
  check((await classroom(a)).signedIn && (await classroom(a)).pending === 2, 'staying signed in keeps the two');
  // A reloads (the page from its offline copy); B's program moves to a second tab.
  await a.reload();
  check(await running(a) && await begin(a), 'A after the reload: the program does not start');
  check((await classroom(a)).pending === 2, 'A after the reload: the two wait still');
  const b2 = await newTab(pcB);
  await b2.goto(origin + '/?test&clock=' + behind);
  await b2.waitForFunction(() => window.takorinTest && window.takorinTest.tabState() === 'waiting', null, { timeout: 20000 });
  await b2.click('#notice button');
  check(await running(b2), "B's second tab did not take the program over");
  check((await classroom(b2)).pending === 2, "B's second tab: the two wait");

  // Back on its port: each page sends what waits, once.
  await startServer(port);
  for (const [p, who] of [[a, 'A'], [b2, 'B']]) await sent(p, `${who}: the waiting practices were not sent when the server came back`);
  check(await a.isHidden('#unsent'), 'the note goes when all is sent');
  const csv = (await (await teacherContext.request.get(origin + classPath + '/sheet.csv')).text()).trim().split('\n');
  const rows = Object.fromEntries(csv.slice(1).map(r => r.split(',')).map(f => [f[0], f]));
  for (const name of ['มาลี', 'Niran'])
    check(rows[name] && rows[name][3] === '3', `the sheet has ${name}'s three practices once: ${csv.join(' | ')}`);
  // The PC three days behind: its practices placed by the server's clock, and labelled.
  await teacher.goto(origin + classPath);
  await teacher.click('a:text-is("Niran")');
  const niran = await teacher.textContent('body');
  const today = new Date().toLocaleDateString('sv').slice(0, 10); // YYYY-MM-DD, the server's zone as this one
  check((niran.match(/PC clock: /g) || []).length === 3 && niran.includes(today),
    'the practices of the PC whose clock is behind are dated today, with what its clock said');
  await teacher.screenshot({ path: path.join(shots, 'web-class-clock.png'), fullPage: true });

  // The teacher gives Niran a new PIN: the sign-in on B ends, the practice made after it
  // waits on the PC, and goes once Niran signs in again with the new PIN.
  await teacher.fill('form[action$="/pin"] input[name=pin]', '4321');
  await teacher.click('form[action$="/pin"] button');
  await practise(b2);
  await until(b2, 'the ended sign-in is said', () => document.getElementById('hint').innerText.includes('This sign-in has ended'), 20000);
  check((await classroom(b2)).pending === 1 && !(await classroom(b2)).signedIn, 'the practice after the sign-in ended waits');
  await Promise.all([b2.waitForNavigation(), b2.click('#hint button')]);
  await b2.waitForSelector('#signin:not([hidden])', { timeout: 20000 });
  check(await b2.inputValue('#signin [name=name]') === 'Niran', 'signing in again, the name is given');
  // Another learner may not sign in over Niran's waiting practice.
  await b2.fill('#signin [name=name]', 'มาลี');
  await b2.fill('#signin [name=pin]', '1234');
  await b2.click('#signin button');
  await until(b2, "another learner's sign-in is held", () => document.querySelector('#signin .why').textContent.includes('Not sent yet for Niran: 1.'), 15000);
  check((await classroom(b2)).pending === 1 && await b2.isVisible('#signin'), "Niran's practice still waits");
  await b2.fill('#signin [name=name]', 'Niran');
  await b2.fill('#signin [name=pin]', '4321');
  await b2.click('#signin button');
  check(await running(b2), 'Niran signed in again: the program does not start');
  await sent(b2, 'the practice kept through the ended sign-in was not sent');
  check((await record(b2)).length === 4, "Niran's record on the PC has the four practices");
  const after = (await (await teacherContext.request.get(origin + classPath + '/sheet.csv')).text()).split('\n');
  check(after.some(r => r.startsWith('Niran,') && r.split(',')[3] === '4'), `the sheet has Niran's four practices once: ${after.join(' | ')}`);
  // Niran practises on another PC meanwhile: B, opened again, has that practice too.
  const pcD = await browser.newContext();
  const d = await newTab(pcD);
  await d.goto(origin + '/?test');
  await signIn(d, code, 'Niran', '4321');
  await practise(d);
  await sent(d, 'the practice on the other PC was not sent');
  await pcD.close();
  await b2.reload();
  check(await running(b2) && (await record(b2)).length === 5, "B opened again has Niran's practice of the other PC");

  // F2 on PC A, then signed out: nothing of มาลี stays there.
  const mine = await record(a);
  await a.keyboard.press('F2');
  await a.waitForTimeout(1500);
  const f2 = await a.evaluate(() => window.takorinTest.shot());
  await a.evaluate(() => window.takorinTest.release());
  await a.keyboard.press('Escape');
  await a.waitForTimeout(300);
  await a.click('#signout');
  await a.waitForSelector('#signin:not([hidden])', { timeout: 20000 });
  const kept = { files: Object.keys(await storedFiles(a)), class: await a.evaluate(() => localStorage.getItem('takorin.class')) };
  check(!kept.files.includes('takorin.log') && !kept.files.includes('takorin.set') && kept.class === null,
    `signed out, the PC keeps ${JSON.stringify(kept)}`);

  // A new PC: the whole record, and F2 as on the PC it was made on.
  const pcC = await browser.newContext();
  const c = await newTab(pcC);
  await c.goto(origin + '/?test');
  await signIn(c, code, 'มาลี', '1234');
  check(JSON.stringify(await record(c)) === JSON.stringify(mine) && mine.length === 3, 'the new PC has the whole record');
  await c.keyboard.press('F2');
  await c.waitForTimeout(1500);
  check(await c.evaluate(() => window.takorinTest.shot()) === f2, 'F2 on the new PC is F2 of the PC the practices were made on');
  await c.screenshot({ path: path.join(shots, 'web-class-f2.png') });
  check(pageErrors.length === 0, 'errors in the page: ' + pageErrors.join('; '));
} finally {
  await browser.close();
}
finish();
