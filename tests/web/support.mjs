// What the web page's tests share: the tally of their checks and the end of a run, a folder
// served as a static web server serves it, on a free port of 127.0.0.1, the page's store
// read from outside the page, tabs and takorin-class.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
import zlib from 'node:zlib';

let passed = 0, failed = 0;
export function check(ok, what) {
  if (ok) { ++passed; return true; }
  ++failed;
  console.log('FAIL: ' + what);
  return false;
}
// Prints the time the test NAME took since STARTED (when given) and the tally, and ends the
// test: status 1 when a check failed.
export function finish(name, started) {
  if (name) console.log(`${name} took ${((Date.now() - started) / 1000).toFixed(0)} s`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// What ended a run's steps early, as a failed check.
export function threw(e) {
  check(false, e.stack || String(e));
}

// The end of a run: its browser (or the browser's context) and server closed, its work
// folder removed.
export async function closeRun(browser, server, work) {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}

// The file NAME of the page's store (the database takorin, its object store files), read
// past the page as the next visit finds it: { bytes, stamp } (no stamp for a file stored as
// bare bytes), or null.
export function storedFile(page, name) {
  return page.evaluate(name => new Promise(resolve => {
    const request = indexedDB.open('takorin', 1);
    request.onsuccess = () => {
      const get = request.result.transaction('files').objectStore('files').get(name);
      get.onsuccess = () => {
        const v = get.result;
        resolve(v ? { bytes: Array.from(v.bytes !== undefined ? v.bytes : v), stamp: v.stamp } : null);
        request.result.close();
      };
    };
  }), name);
}

// Every file of the page's store, name -> bytes ({} before the page made its store).
export function storedFiles(page) {
  return page.evaluate(() => new Promise(resolve => {
    const request = indexedDB.open('takorin');
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('files')) { db.close(); resolve({}); return; }
      const all = db.transaction('files').objectStore('files'), names = all.getAllKeys(), values = all.getAll();
      values.onsuccess = () => {
        const out = {};
        names.result.forEach((n, i) => { out[n] = Array.from(values.result[i].bytes); });
        db.close();
        resolve(out);
      };
    };
  }));
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };
// Serves the files of dir; while down() is true every connection is dropped.
export async function serve(dir, down = () => false) {
  const server = http.createServer((request, response) => {
    if (down()) { request.socket.destroy(); return; }
    let name = new URL(request.url, 'http://host').pathname;
    if (name === '/') name = '/index.html';
    const file = path.join(dir, path.normalize(name));
    fs.readFile(file, (error, body) => {
      if (error || !file.startsWith(dir)) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// The files the runner (takorin-sim) leaves in a fresh learner's folder under work after the
// key script: { set, log } as byte arrays (log null when it wrote none).
export function runnerFiles(sim, data, work, script) {
  const dir = fs.mkdtempSync(path.join(work, 'sim-'));
  for (const f of fs.readdirSync(data))
    if (f.endsWith('.txt') || f === 'takorin.fon' || f === 'takorin.set') fs.copyFileSync(path.join(data, f), path.join(dir, f));
  try {
    execFileSync(sim, ['--dir', dir, '--keys', '-', '--limit', '5'], { input: script, stdio: ['pipe', 'ignore', 'inherit'] });
  } catch (e) {
    if (e.status !== 0 && e.status !== 124) throw e;
  }
  const read = name => (fs.existsSync(path.join(dir, name)) ? Array.from(fs.readFileSync(path.join(dir, name))) : null);
  return { set: read('takorin.set'), log: read('takorin.log') };
}

// A screenshot's pixels: an 8-bit RGB or RGBA PNG, not interlaced, as { width, height, rgb }
// with rgb(x, y) the pixel's colour as 0xRRGGBB.
export function decodePng(png) {
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[y * stride + i - channels] : 0, b = y ? out[(y - 1) * stride + i] : 0;
      const c = i >= channels && y ? out[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  const rgb = (x, y) => {
    const i = y * stride + x * channels;
    return out[i] << 16 | out[i + 1] << 8 | out[i + 2];
  };
  return { width, height, rgb };
}

// A browser tab whose page errors go into errors.
export async function newTab(context, errors) {
  const page = await context.newPage();
  page.on('pageerror', e => errors.push(e.message));
  return page;
}
// Whether the program runs in the tab and waits for keys, within ms.
export const running = (p, ms = 15000) => p.waitForFunction(() => window.takorinTest && window.takorinTest.running() &&
  window.takorinTest.stats.firstKeyWait !== null, null, { timeout: ms }).then(() => true, () => false);

// takorin-class started with args (its --listen on 127.0.0.1); resolves to { child, port }
// once its first line names the port.
export function startClassServer(program, args) {
  const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    const guard = setTimeout(() => reject(new Error('takorin-class did not start')), 30000);
    child.stdout.on('data', chunk => {
      out += chunk;
      const m = /serving on port (\d+)\n/.exec(out);
      if (m) { clearTimeout(guard); resolve({ child, port: Number(m[1]) }); }
    });
  });
}
