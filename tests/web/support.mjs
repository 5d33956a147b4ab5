// What the web page's tests share: the tally of their checks, and a folder served as a
// static web server serves it, on a free port of 127.0.0.1.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

let passed = 0, failed = 0;
export function check(ok, what) {
  if (ok) { ++passed; return true; }
  ++failed;
  console.log('FAIL: ' + what);
  return false;
}
// Prints the tally and ends the test: status 1 when a check failed.
export function finish() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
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
