// takorin's web page in a real Chromium, against the runner: the same key scripts typed into
// the page (by physical key, with the events of a French AZERTY layout) and run by takorin-sim
// must give the same screens, pixel for pixel. Then the stored settings across reloads, a
// damaged stored file, the speaker in Web Audio, the end and restart, offline use, and the
// page's figures: load to first screen, main-thread work per key and at idle.
//
// Usage: node web_test.mjs SITE_DIR TAKORIN_SIM DATA_DIR
// TAKORIN_WEB_SHOTS=DIR keeps the page's screenshots (page.screenshot) in DIR.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import zlib from 'node:zlib';
import { check, closeRun, finish, serve, storedFile, threw } from './support.mjs';

if (process.argv.length !== 5) {
  console.error('usage: node web_test.mjs SITE_DIR TAKORIN_SIM DATA_DIR');
  process.exit(2);
}
const [site, sim, data] = process.argv.slice(2).map(p => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'takorin-web-'));
const keepShots = process.env.TAKORIN_WEB_SHOTS;
const START = '2000-01-01 08:00:00'; // the runner's default clock, and the page's in the test
const CLOCK = 'clock=2000-01-01T08:00:00';


// ---- The folder, served on 127.0.0.1 ----------------------------------------------------
const { server, origin } = await serve(site);

// ---- The runner ---------------------------------------------------------------------------
function stage(name, settings) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir);
  for (const f of fs.readdirSync(data))
    if (f.endsWith('.txt') || f === 'takorin.fon' || f === 'takorin.set') fs.copyFileSync(path.join(data, f), path.join(dir, f));
  if (settings) fs.writeFileSync(path.join(dir, 'takorin.set'), settings);
  return dir;
}
function runSim(dir, script, extra = []) {
  const shots = path.join(dir, 'shots');
  fs.mkdirSync(shots, { recursive: true });
  try {
    execFileSync(sim, ['--dir', dir, '--keys', '-', '--shots', shots, '--start', START, '--limit', '5', ...extra],
      { input: script, stdio: ['pipe', 'ignore', 'inherit'] });
  } catch (e) {
    if (e.status !== 0 && e.status !== 124) throw e;
  }
  return shots;
}

// Colour numbers of a runner's screenshot (a 4-bit palette PNG in colour-number order).
function readShot(file) {
  const png = fs.readFileSync(file);
  let width = 0, height = 0, depth = 0;
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); depth = body[8]; }
    if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  if (depth !== 4) throw new Error(file + ': not a 4-bit palette image');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width / 2 + 1;
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    if (raw[y * stride] !== 0) throw new Error(file + ': filtered row');
    for (let x = 0; x < width; ++x) {
      const b = raw[y * stride + 1 + (x >> 1)];
      out[y * width + x] = x & 1 ? b & 15 : b >> 4;
    }
  }
  return out;
}

// ---- Keys: a runner token as the events of the same physical key on an AZERTY keyboard ----
const usKeys = '`1234567890-=qwertyuiop[]\\asdfghjkl;\'zxcvbnm,./';
const usShifted = '~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:"ZXCVBNM<>?';
const codes = ['Backquote', 'Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5', 'Digit6', 'Digit7', 'Digit8', 'Digit9',
  'Digit0', 'Minus', 'Equal', 'KeyQ', 'KeyW', 'KeyE', 'KeyR', 'KeyT', 'KeyY', 'KeyU', 'KeyI', 'KeyO', 'KeyP',
  'BracketLeft', 'BracketRight', 'Backslash', 'KeyA', 'KeyS', 'KeyD', 'KeyF', 'KeyG', 'KeyH', 'KeyJ', 'KeyK',
  'KeyL', 'Semicolon', 'Quote', 'KeyZ', 'KeyX', 'KeyC', 'KeyV', 'KeyB', 'KeyN', 'KeyM', 'Comma', 'Period', 'Slash'];
// What the French layout gives at those positions (unshifted, shifted).
const azerty = {
  Backquote: ['²', '³'], Digit1: ['&', '1'], Digit2: ['é', '2'], Digit3: ['"', '3'], Digit4: ["'", '4'],
  Digit5: ['(', '5'], Digit6: ['-', '6'], Digit7: ['è', '7'], Digit8: ['_', '8'], Digit9: ['ç', '9'],
  Digit0: ['à', '0'], Minus: [')', '°'], Equal: ['=', '+'], KeyQ: ['a', 'A'], KeyW: ['z', 'Z'], KeyA: ['q', 'Q'],
  KeyZ: ['w', 'W'], KeyM: [',', '?'], Semicolon: ['m', 'M'], Comma: [';', '.'], Period: [':', '/'],
  Slash: ['!', '§'], BracketLeft: ['^', '¨'], BracketRight: ['$', '£'], Quote: ['ù', '%'], Backslash: ['*', 'µ'],
};
const named = {
  Esc: ['Escape', 'Escape', 27], Enter: ['Enter', 'Enter', 13], Tab: ['Tab', 'Tab', 9], Space: ['Space', ' ', 32],
  Backspace: ['Backspace', 'Backspace', 8], Up: ['ArrowUp', 'ArrowUp', 38], Down: ['ArrowDown', 'ArrowDown', 40],
  Left: ['ArrowLeft', 'ArrowLeft', 37], Right: ['ArrowRight', 'ArrowRight', 39], Home: ['Home', 'Home', 36],
  End: ['End', 'End', 35], PgUp: ['PageUp', 'PageUp', 33], PgDn: ['PageDown', 'PageDown', 34],
  Ins: ['Insert', 'Insert', 45], Del: ['Delete', 'Delete', 46],
};
for (let n = 1; n <= 12; ++n) named['F' + n] = ['F' + n, 'F' + n, 111 + n];

function keyEvents(token) {
  let modifiers = 0, name = token;
  if (/^Ctrl\+./.test(name)) { modifiers |= 2; name = name.slice(5); }
  let code, key, vk, shift = false;
  if (named[name]) {
    [code, key, vk] = named[name];
  } else if (name.length === 1) {
    let i = usKeys.indexOf(name);
    if (i < 0) { i = usShifted.indexOf(name); shift = true; }
    if (i < 0) throw new Error('no key for ' + token);
    code = codes[i];
    const layout = azerty[code] || [usKeys[i], usShifted[i]];
    key = layout[shift ? 1 : 0];
    vk = /^Key/.test(code) ? code.charCodeAt(3) : /^Digit/.test(code) ? code.charCodeAt(5) : 0xBA + i % 7;
  } else {
    throw new Error('unknown token ' + token);
  }
  if (shift) modifiers |= 8;
  const text = modifiers & 2 ? '' : key.length === 1 ? key : key === 'Enter' ? '\r' : '';
  return { code, key, windowsVirtualKeyCode: vk, modifiers, text, unmodifiedText: text };
}

// Tokens of a script: quoted text becomes its characters.
function tokens(script) {
  const out = [];
  for (const m of script.matchAll(/"([^"]*)"|(\S+)/g)) {
    if (m[1] !== undefined) for (const c of m[1]) out.push(c === ' ' ? 'Space' : c);
    else out.push(m[2]);
  }
  return out;
}

// ---- The browser ------------------------------------------------------------------------
const profile = path.join(work, 'profile');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
  viewport: { width: 1280, height: 960 },
});
// The speaker's Web Audio calls, logged: the frequency and gain of the first oscillator (the
// speaker's square wave), and the start of every later one (the bell's short tones).
await context.addInitScript(() => {
  // The keys the page keeps from the browser.
  const prevent = Event.prototype.preventDefault, kept = window.keptKeys = [];
  Event.prototype.preventDefault = function () {
    if (this.type === 'keydown') kept.push((this.ctrlKey ? 'Ctrl+' : '') + this.code);
    return prevent.call(this);
  };
  const log = window.audioLog = [];
  const Context = window.AudioContext;
  if (!Context) return;
  const set = AudioParam.prototype.setValueAtTime;
  const names = new WeakMap();
  AudioParam.prototype.setValueAtTime = function (value, time) {
    if (names.has(this)) log.push([names.get(this), value, time]);
    return set.call(this, value, time);
  };
  for (const step of ['suspend', 'resume']) {
    const original = Context.prototype[step];
    Context.prototype[step] = function () { log.push([step]); return original.apply(this, arguments); };
  }
  const oscillator = Context.prototype.createOscillator, gain = Context.prototype.createGain;
  let oscillators = 0, gains = 0;
  Context.prototype.createOscillator = function () {
    const o = oscillator.call(this);
    if (oscillators++ === 0) names.set(o.frequency, 'hz');
    const start = o.start;
    o.start = function () { log.push(['start']); return start.apply(this, arguments); };
    return o;
  };
  Context.prototype.createGain = function () {
    const g = gain.call(this);
    if (gains++ === 0) names.set(g.gain, 'gain');
    return g;
  };
});
const page = context.pages()[0] || await context.newPage();
if (process.env.TAKORIN_WEB_DEBUG) page.on('console', m => console.log('page: ' + m.text()));
page.on('pageerror', e => check(false, 'page error: ' + e.message));
const cdp = await context.newCDPSession(page);

// A token '?c': the key events of some injected or assistive input, with the character c
// and no position (an empty code), Shift not set even where c needs it.
async function press(token) {
  if (/^\?.$/.test(token)) {
    await page.evaluate(key => {
      for (const type of ['keydown', 'keyup'])
        dispatchEvent(new KeyboardEvent(type, { key, code: '', bubbles: true, cancelable: true }));
    }, token[1]);
    return;
  }
  const e = keyEvents(token);
  await cdp.send('Input.dispatchKeyEvent', { type: e.text ? 'keyDown' : 'rawKeyDown', ...e });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...e, text: undefined, unmodifiedText: undefined });
}

async function open(query) {
  await page.goto(`${origin}/takorin.html?test&${query}`);
  await page.waitForFunction(() => window.takorinTest && window.takorinTest.stats.firstFrame !== null);
}
// A reload of the tab; the page has read its stored files once the program has started.
async function reload() {
  await page.reload();
  await page.waitForFunction(() => window.takorinTest && window.takorinTest.stats.firstFrame !== null);
}
const shot = () => page.evaluate(() => window.takorinTest.shot());
const release = () => page.evaluate(() => window.takorinTest.release());

async function saveCanvas(name) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL());
  fs.writeFileSync(path.join(keepShots || work, name + '.png'), Buffer.from(url.split(',')[1], 'base64'));
}

// Compares the page's canvas (colour numbers, base64) with a runner's screenshot, or with
// its rows FROM on (the keyboard strip's, below the screen).
async function same(pixels, file, what, from = 0) {
  const want = readShot(file).subarray(640 * from, from ? undefined : 640 * 480);
  const got = Buffer.from(pixels, 'base64');
  let differ = 0, x0 = 640, y0 = 480, x1 = -1, y1 = -1;
  for (let i = 0; i < want.length; ++i) {
    if (got[i] === want[i]) continue;
    ++differ;
    const x = i % 640, y = Math.floor(i / 640);
    x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
  }
  if (!check(got.length === want.length && differ === 0,
    `${what}: ${differ} pixels differ from the runner's, in (${x0},${y0})-(${x1},${y1})`)) await saveCanvas('page-' + what);
}

// Runs a script of segments [keys typed at once, shot name] on the page, each shot at the
// program's next key wait, and compares every shot with the runner's of the same script
// (with STRIP, the keyboard strip's canvas too with the strip of the runner's shots).
// A segment with keys "wait" lets the page run freely for a moment first.
async function compare(segments, simDir, label, strip = false) {
  const script = segments.map(([keys, name]) => `${keys.replace(/\?(\S)/g, '$1')} shot ${name}`).join(' ') + ' close';
  const shots = runSim(simDir, script, strip ? ['--keyboard-strip'] : []);
  for (const [keys, name] of segments) {
    const waitFor = /wait ([\d.]+)/.exec(keys);
    for (const t of tokens(keys.replace(/wait [\d.]+/, ''))) await press(t);
    let taken;
    if (waitFor) {
      await release();
      await page.waitForTimeout(1000 * Number(waitFor[1]));
      taken = shot();
    } else {
      taken = shot();
      await release();
    }
    await same(await taken, path.join(shots, name + '.png'), `${label} ${name}`);
    if (strip) {
      await same(await page.evaluate(() => window.takorinTest.pixels(true)), path.join(shots, name + '.png'),
        `${label} ${name}, the strip`, 480);
    }
  }
}

// Starts the page afresh with a stored settings file: the page is left first (it stores
// the lesson as it goes), then the file is put into the browser's store, alone.
async function startWith(bytes, query) {
  await page.goto(`${origin}/sw.js`);
  if (bytes) await storeSettings(bytes);
  await open(query);
}

async function storedSettings() {
  const stored = await storedFile(page, 'takorin.set');
  return stored && stored.bytes;
}

async function storeSettings(bytes) {
  await page.evaluate(bytes => new Promise(resolve => {
    const request = indexedDB.open('takorin', 1);
    request.onsuccess = () => {
      const t = request.result.transaction('files', 'readwrite');
      t.objectStore('files').clear(); // and no other file kept
      t.objectStore('files').put(new Uint8Array(bytes), 'takorin.set');
      t.oncomplete = () => { request.result.close(); resolve(); };
      localStorage.removeItem('takorin.journal'); // what the page wrote as it went
    };
  }), bytes);
}

// The audio log as the speaker's tones: a frequency while the gain is up, 0 while down.
function tones(log) {
  const out = [];
  let hz = 0;
  for (const [what, value] of log) {
    if (what === 'hz') hz = value;
    if (what === 'gain') {
      const t = value > 0 ? Math.round(hz) : 0;
      if (out[out.length - 1] !== t) out.push(t);
    }
  }
  return out;
}

const started = Date.now();
try {
  // 1. First load: the first screen, and the screens of a script against the runner's.
  await open(CLOCK);
  await page.waitForFunction(() => window.takorinTest.stats.firstKeyWait !== null);
  const load = await page.evaluate(() => window.takorinTest.stats);
  console.log(`load to first screen: ${load.firstFrame.toFixed(0)} ms to the first frame, ` +
    `${load.firstKeyWait.toFixed(0)} ms to the start screen waiting for a key (budget 500 ms)`);
  const sizes = ['takorin.html', 'takorin.js', 'takorin.wasm', 'takorin.data', 'sw.js']
    .map(f => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length);
  const total = sizes.reduce((a, b) => a + b, 0);
  console.log(`size of the folder, gzip -9: ${(total / 1024).toFixed(0)} KiB (budget 1024 KiB)`);
  check(total < 1024 * 1024, `the folder is ${total} bytes compressed`);

  // The screen at the largest whole scale that fits, centred, without smoothing, and clear
  // of the page's buttons at the bottom right (a window of twice its size has no room for
  // them beside it: the screen then takes the size below).
  const placed = async (width, height) => {
    await page.setViewportSize({ width, height });
    return page.evaluate(async () => {
      await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const canvas = document.getElementById('screen'), r = canvas.getBoundingClientRect();
      return [r.left, r.top, r.width, r.height, getComputedStyle(canvas).imageRendering].join(' ');
    });
  };
  // (The keyboard strip off, as the button below leaves it: the screen alone.)
  await page.click('#keyboard');
  const scales = [await placed(1000, 900), await placed(1400, 1000), await placed(1280, 960)];
  check(JSON.stringify(scales) === JSON.stringify(['180 210 640 480 pixelated', '60 2 1280 960 pixelated',
    '320 222 640 480 pixelated']), `the screen is placed at ${scales}`);
  check(await page.evaluate(() => document.getElementById('strip').hidden), 'the strip is shown while off');
  // The strip on (as by default): right below the screen at its scale, both centred and
  // clear of the buttons; on a 1366 x 768 screen with the larger size chosen too.
  await page.click('#keyboard');
  const withStrip = async (width, height) => {
    await placed(width, height);
    return page.evaluate(() => {
      const [a, b] = ['screen', 'strip'].map(id => document.getElementById(id).getBoundingClientRect());
      const covered = ['reports', 'keys', 'sizes'].map(id => document.getElementById(id)).filter(e => !e.hidden)
        .map(e => e.getBoundingClientRect())
        .some(c => c.left < b.right && b.left < c.right && c.top < b.bottom && b.top < c.bottom);
      return [a.left, a.top, a.width, a.height, b.left, b.top, b.width, b.height, covered].join(' ');
    });
  };
  const stripped = [await withStrip(1000, 900), await withStrip(1400, 1400)];
  check(JSON.stringify(stripped) === JSON.stringify(['180 130 640 480 180 610 640 160 false',
    '60 60 1280 960 60 1020 1280 320 false']), `with the strip the screen and the strip are placed at ${stripped}`);
  await page.evaluate(() => localStorage.setItem('takorin.size', 'larger'));
  await reload();
  const laptop = await withStrip(1366, 768);
  const [, top, , height, , stripTop, , stripHeight, covered] = laptop.split(' ');
  check(Number(stripTop) === Number(top) + Number(height) && Number(stripTop) + Number(stripHeight) <= 768 &&
    covered === 'false', `on a 1366 x 768 screen, larger, the strip is at ${laptop}`);
  await page.evaluate(() => localStorage.removeItem('takorin.size'));
  await reload();
  await placed(1280, 960);

  const screens = [
    ['', 'help'],
    ['Esc wait 0.5', 'start'],
    ['"a"', 'right'],
    ['"x"', 'wrong'],
    ['` "a"', 'english'],
    ['?A ?! ?a ?e', 'unplaced'],
    ['F1', 'help_key'],
    ['Esc F4', 'selection'],
    ['Down Down', 'selection_moved'],
    ['Esc F5', 'analyzer'],
    ['Esc F7', 'settings'],
    ['Tab Down', 'settings_layout'],
  ];
  await compare(screens, stage('screens'), 'screen');
  await page.screenshot({ path: path.join(keepShots || work, 'web-settings.png') });
  await page.keyboard.press('Escape');

  // The keyboard strip below the screen: the runner's, drawn by the same code, the next
  // key lit as the learner types and the ~ switch followed; off, kept for the next visit.
  await startWith(null, CLOCK);
  await compare([['', 'help'], ['Esc wait 0.5', 'start'], ['"a"', 'typed'], ['` "a"', 'english']],
    stage('strip'), 'keyboard strip', true);
  await page.click('#keyboard');
  await reload();
  check(await page.evaluate(() => document.getElementById('strip').hidden &&
    document.getElementById('keyboard').getAttribute('aria-pressed') === 'false'), 'the strip came back after a reload');
  await page.click('#keyboard');
  check(await page.evaluate(() => !document.getElementById('strip').hidden), 'the strip did not come back');

  // 2. Settings survive a reload: Pattachote and the third Thai lesson, then the tab is
  // reloaded (the page stores the lesson as it goes), and the page starts with them.
  await startWith(null, CLOCK);
  const chosenDir = stage('chosen');
  await compare([['', 'help'], ['Esc wait 0.5', 'start'], ['F7 Tab Down Enter', 'saved'],
    ['F4 Down Down Enter', 'chosen']], chosenDir, 'choosing');
  const simSettings = Array.from(fs.readFileSync(path.join(chosenDir, 'takorin.set')));
  await reload();
  check(JSON.stringify(await storedSettings()) === JSON.stringify(simSettings),
    `stored settings ${await storedSettings()} are not the runner's ${simSettings}`);
  await compare([['', 'help'], ['Esc wait 0.5', 'start'], ['"a"', 'typed']], chosenDir, 'reloaded');
  await page.screenshot({ path: path.join(keepShots || work, 'web-pattachote.png') });

  // 3. A damaged stored file is repaired as on the desktop: the same screens as the runner
  // with that file, and the repaired record stored at the next close.
  const damaged = [0, 7, 99, 2, 200, 16];
  await startWith(damaged, CLOCK);
  const damagedDir = stage('damaged', Buffer.from(damaged));
  await compare([['', 'help'], ['Esc wait 0.5', 'start']], damagedDir, 'damaged');
  await reload();
  const repaired = Array.from(fs.readFileSync(path.join(damagedDir, 'takorin.set')));
  check(repaired.length === 7 && JSON.stringify(await storedSettings()) === JSON.stringify(repaired),
    `repaired record ${await storedSettings()}, the runner's ${repaired}`);

  // A teacher's lesson dropped onto the page replaces the delivered one: the first Thai
  // lesson becomes the first English one's text, on the page as in the runner.
  const english = fs.readFileSync(path.join(data, '01tr_eng.txt'));
  await page.evaluate(async bytes => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], '01TRTHAI.TXT'));
    dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, cancelable: true }));
    await new Promise(resolve => setTimeout(resolve, 200));
  }, [...english]);
  await reload();
  const teacherDir = stage('teacher', Buffer.from(repaired));
  fs.writeFileSync(path.join(teacherDir, '01trthai.txt'), english);
  await compare([['', 'help'], ['Esc wait 0.5', 'start']], teacherDir, 'teacher');

  // 4. The speaker: the tones of the page's Web Audio calls are the runner's speaker log
  // from the first key on (sound cannot start before a key). A full type-ahead buffer rings
  // the bell.
  await startWith([1, 1, 14, 15, 11, 8, 0], CLOCK);
  const soundDir = stage('sound');
  const soundScript = 'Esc wait 0.5 "x" wait 0.5 F9 wait 0.5 F9 wait 0.5 "x" wait 0.5';
  runSim(soundDir, soundScript + ' close', ['--sound-log', path.join(soundDir, 'sound.log')]);
  await shot();
  await page.evaluate(() => { window.audioLog.length = 0; });
  for (const part of soundScript.split(/ ?wait 0.5 ?/).filter(Boolean)) {
    for (const t of tokens(part)) await press(t);
    await release();
    await page.waitForTimeout(700);
    await shot();
  }
  const simTones = [];
  for (const line of fs.readFileSync(path.join(soundDir, 'sound.log'), 'utf8').split('\n')) {
    const [, hz] = line.split(' ');
    if (hz === undefined || hz === 'bell') continue;
    const t = Number(hz) > 20000 ? 0 : Number(hz);
    if (simTones[simTones.length - 1] !== t) simTones.push(t);
  }
  const pageTones = tones(await page.evaluate(() => window.audioLog));
  const tail = simTones.slice(simTones.length - pageTones.length);
  check(pageTones.filter(Boolean).length >= 4 && JSON.stringify(tail) === JSON.stringify(pageTones),
    `page tones ${pageTones.slice(0, 20)}... do not end the runner's ${simTones.slice(-20)}`);
  if (process.env.TAKORIN_WEB_SHOTS) fs.writeFileSync(path.join(keepShots, 'tones.json'), JSON.stringify({ pageTones, simTones }));
  console.log(`speaker: ${pageTones.length} tone changes in Web Audio, as the runner's last ${pageTones.length}`);
  await page.evaluate(() => { window.audioLog.length = 0; });
  for (let i = 0; i < 17; ++i) await press('Space'); // held: one more than the buffer holds
  const bells = (await page.evaluate(() => window.audioLog)).filter(([what]) => what === 'start');
  check(bells.length === 1, `a full keyboard buffer rang ${bells.length} bells`);
  await release();
  // A silent speaker rests (its audio context suspended); the next tone wakes it and keeps
  // its length, from the moment the context runs again.
  await page.waitForTimeout(1600);
  const rested = await page.evaluate(() => window.audioLog.map(([what]) => what).filter(w => w !== 'start').pop());
  const woken = await page.evaluate(async () => {
    window.audioLog.length = 0;
    window.takorinTest.speaker(880); // a tone of 30 ms, as the program's speaker gives it
    await new Promise(resolve => setTimeout(resolve, 30));
    window.takorinTest.speaker(0);
    await new Promise(resolve => setTimeout(resolve, 300));
    return window.audioLog;
  });
  const on = woken.findIndex(([what, value]) => what === 'gain' && value > 0);
  const off = woken.findIndex(([what, value], i) => i > on && what === 'gain' && value === 0);
  check(rested === 'suspend' && woken[0][0] === 'resume' && on > 0 && off > on && woken[off][2] - woken[on][2] > 0.005,
    `the speaker's rest and waking: ${rested}, then ${JSON.stringify(woken.slice(0, 6))}`);

  // 5. The end: Ctrl+Z runs the exit sequence, a key ends the program, the page says so and
  // a key starts it again, at its help screen.
  await reload();
  await shot();
  await press('Esc');
  await release();
  await page.waitForTimeout(300);
  await page.evaluate(() => { window.keptKeys.length = 0; });
  for (const k of ['Tab', 'Backspace', 'F1', 'Esc', 'F5', 'Esc', 'F7', 'Esc', 'F10', 'Esc', 'F12']) {
    await press(k);
    await page.waitForTimeout(150);
  }
  await press('Ctrl+Z');
  const kept = await page.evaluate(() => window.keptKeys);
  const want = ['Tab', 'Backspace', 'F1', 'F5', 'F7', 'F10', 'Ctrl+KeyZ'];
  check(want.every(k => kept.includes(k)) && !kept.includes('F12'), `keys kept from the browser: ${kept}`);
  await page.waitForTimeout(300);
  await press('Space');
  await page.waitForFunction(() => window.takorinTest.ended(), null, { timeout: 10000 });
  check((await page.evaluate(() => window.takorinTest.text())).includes('takorin has ended \u2014 press any key to start again'),
    'the end line is missing');
  await page.screenshot({ path: path.join(keepShots || work, 'web-ended.png') });
  const again = shot();
  await press('Space');
  await same(await again, path.join(runSim(stage('again'), 'shot help close'), 'help.png'), 'restarted help');
  await release();

  // 6. Offline: the page comes back from the browser's copy without the server.
  await context.setOffline(true);
  await page.reload();
  const offline = await page.waitForFunction(() => window.takorinTest && window.takorinTest.stats.firstFrame !== null,
    null, { timeout: 10000 }).then(() => true, () => false);
  check(offline, 'the page does not start offline');
  await context.setOffline(false);

  // 7. Figures in real time: main-thread work per typed key and at idle on the practice screen.
  await startWith([1, 0, 14, 15, 11, 8, 0], ''); // sound off: no delays in the figures
  await page.waitForFunction(() => window.takorinTest && window.takorinTest.stats.firstKeyWait !== null);
  await press('Esc');
  await page.waitForTimeout(1500);
  await cdp.send('Performance.enable');
  const metrics = async () => {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    const task = m.find(x => x.name === 'TaskDuration').value * 1000;
    return { task, busy: await page.evaluate(() => window.takorinTest.stats.busyMs) };
  };
  const lesson = fs.readFileSync(path.join(data, '01trthai.txt'));
  const kedmanee = { 0xBD: 'a', 0xC8: 's', 0xA1: 'd', 0xB2: 'f', 0x20: 'Space' };
  const keys = [...lesson].map(b => kedmanee[b]).filter(Boolean).slice(0, 200);
  const beforeKeys = await metrics();
  for (const k of keys) await press(k);
  await page.waitForTimeout(300);
  const afterKeys = await metrics();
  console.log(`main-thread work per key over ${keys.length} keys: ` +
    `${((afterKeys.task - beforeKeys.task) / keys.length).toFixed(2)} ms (all of the page's tasks), ` +
    `${((afterKeys.busy - beforeKeys.busy) / keys.length).toFixed(2)} ms (the program and its frames)`);
  const wrongs = await page.evaluate(() => window.takorinTest.pixels());
  const shots = Buffer.from(wrongs, 'base64');
  let red = 0;
  for (let y = 74; y < 102; ++y) for (let x = 199; x < 306; ++x) if (shots[y * 640 + x] === 12) ++red;
  check(red === 0, 'typing the lesson gave wrong keys');
  await page.waitForTimeout(1000);
  const beforeIdle = await metrics();
  await page.waitForTimeout(10000);
  const afterIdle = await metrics();
  const idleTask = (afterIdle.task - beforeIdle.task) / 10, idleBusy = (afterIdle.busy - beforeIdle.busy) / 10;
  console.log(`idle on the practice screen over 10 s: ${idleTask.toFixed(2)} ms/s of main-thread tasks ` +
    `(${(idleTask / 10).toFixed(2)} %), ${idleBusy.toFixed(2)} ms/s in the program`);
  await page.screenshot({ path: path.join(keepShots || work, 'web-typed.png') });

  // F8 ends the practice: its line goes into the record, and the page's two downloads are
  // the teacher's report of it.
  await press('F8');
  await page.waitForTimeout(500);
  const csv = await page.evaluate(() => window.takorinTest.report(false));
  check(/^lesson,practices,/.test(csv) && /\n01trthai\.txt,1,/.test(csv), `the CSV download: ${csv}`);
  const sheet = await page.evaluate(() => window.takorinTest.report(true));
  check(sheet.includes('<svg') && sheet.includes('01trthai.txt') && sheet.includes('@page { size: A4'),
    'the result sheet download');

  // The F10 menu times its animation by keyboard polls, each after a 1 ms delay: the pace
  // in real time is the window's (a poll there takes about a millisecond, and so does the
  // delay).
  // Its loop runs ahead of that pace while it shows nothing new, so an open menu costs
  // about what the practice screen does.
  await press('F10');
  await page.waitForTimeout(1000);
  const polls0 = await page.evaluate(() => window.takorinTest.polls());
  const beforeMenu = await metrics();
  await page.waitForTimeout(5000);
  const afterMenu = await metrics();
  const pollRate = (await page.evaluate(() => window.takorinTest.polls()) - polls0) / 5;
  const menuTask = (afterMenu.task - beforeMenu.task) / 5, menuBusy = (afterMenu.busy - beforeMenu.busy) / 5;
  await press('Esc');
  console.log(`F10 menu: ${pollRate.toFixed(0)} keyboard polls per second; idle with it open over 5 s: ` +
    `${menuTask.toFixed(2)} ms/s of main-thread tasks (${(menuTask / 10).toFixed(2)} % of a core; goal 0.5 %, ` +
    `the practice screen's ${(idleTask / 10).toFixed(2)} %), ${menuBusy.toFixed(2)} ms/s in the program`);
  check(pollRate > 0, 'the open F10 menu does not poll the keyboard');
} catch (e) {
  threw(e);
} finally {
  await closeRun(context, server, work);
}
finish('web test', started);
