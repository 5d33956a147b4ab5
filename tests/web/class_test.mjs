// The teacher's pages of takorin-class in Chromium: sign in, make a class, see a learner's
// practices arrive, download the class sheet as CSV and compare it with what was sent,
// print the sheet. Usage: node class_test.mjs TAKORIN_CLASS RECORD_LINES
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, finish, startClassServer } from './support.mjs';

const [program, linesFile] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'takorin-class-web-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));
const db = path.join(work, 'class.db');
execFileSync(program, ['teacher', 'add', 'Khru Somsri', '--db', db], { input: 'correct horse\n' });

// The server on a free port of 127.0.0.1; its first line names the port.
const { child: server, port } = await startClassServer(program, ['serve', '--db', db, '--listen', '127.0.0.1:0',
  '--site', path.join(work, 'no-site')]);
process.on('exit', () => server.kill('SIGKILL'));
const origin = `http://127.0.0.1:${port}`;

// Three practices of the record format, as the learner's program would send them.
const lines = fs.readFileSync(linesFile, 'utf8').split('\n').filter(l => /^2\t/.test(l)).slice(0, 3);
const field = (line, n) => Number(line.split('\t')[n]);
const api = async (route, body, token) => {
  const response = await fetch(origin + route, {
    method: 'POST', body: JSON.stringify(body),
    headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: 'Bearer ' + token } : {}) },
  });
  return { status: response.status, body: await response.json() };
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
});
const context = await browser.newContext({ acceptDownloads: true });
const page = await context.newPage();
try {
  await page.goto(origin + '/teacher');
  await page.fill('input[name=name]', 'Khru Somsri');
  await page.fill('input[name=password]', 'correct horse');
  await page.click('button');
  check(await page.locator('h1').textContent() === 'ห้องเรียน / Classes', 'signed in: the classes');
  const cookies = await context.cookies();
  const session = cookies.find(c => c.name === 'takorin_session');
  check(session && session.httpOnly && session.sameSite === 'Strict', 'an HttpOnly, strict session cookie');

  await page.fill('form[action="/teacher/classes"] input[name=name]', 'ม.1/1');
  await page.click('form[action="/teacher/classes"] button');
  check(await page.locator('h1').textContent() === 'ม.1/1', 'the new class page');
  const code = (await page.locator('.code').textContent()).trim();
  check(/^[A-Z0-9]{6}$/.test(code), 'a join code on screen: ' + code);

  const joined = await api('/api/join', { code, name: 'มาลี', pin: '1234' });
  check(joined.status === 200, 'a learner joins');
  const sent = await api('/api/practices',
    { practices: lines.map((line, i) => ({ id: 'web-' + i, line })) }, joined.body.token);
  check(sent.status === 200 && sent.body.stored === 3, 'three practices stored');
  await page.reload();
  check(await page.locator('a', { hasText: 'มาลี' }).count() === 1, "the learner's row arrived");

  // The CSV, downloaded as the teacher downloads it, against what was sent.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=CSV')]);
  const csv = fs.readFileSync(await download.path(), 'utf8').trim().split('\n');
  const speeds = lines.map(l => Math.trunc((field(l, 7) - field(l, 8)) * 60 / Math.max(field(l, 6), 10)));
  const right = lines.reduce((s, l) => s + field(l, 7), 0), wrong = lines.reduce((s, l) => s + field(l, 8), 0);
  const row = csv[1].split(',');
  check(csv.length === 2 && row[0] === 'มาลี', 'one row, the learner: ' + csv[1]);
  check(Number(row[2]) === lines.reduce((s, l) => s + field(l, 6), 0), 'seconds in all');
  check(Number(row[3]) === 3, 'three practices');
  check(row[4] === lines.map(l => l.split('\t')[3]).sort().at(-1), 'the highest lesson');
  check(Number(row[5]) === speeds.at(-1), 'the latest speed');
  check(Number(row[6]) === Math.max(...speeds), 'the best speed');
  check(Number(row[7]) === Math.trunc(100 * right / (right + wrong)), 'the accuracy');

  // The printable sheet, printed to a PDF on A4.
  await page.click('text=พิมพ์ / Printable sheet');
  check((await page.textContent('body')).includes('Printed ' + new Date().getFullYear()), 'a dated sheet');
  const pdf = await page.pdf({ format: 'A4', landscape: true });
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  check(pdf.length > 1000 && pages === 1, `the sheet prints on one A4 page (${pages})`);
} finally {
  await browser.close();
}
finish();
