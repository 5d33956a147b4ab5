// takorin's offline copy. The build writes takorin.build: a build id and the SHA-256 of each
// file of the page. The worker keeps one whole build in a cache named after its id, taken
// in the install step (so one visit is enough), and a page is always answered from one
// build: its page and every file it loads come from the same cache.
//
// At every visit the worker asks the server for takorin.build first (past the HTTP cache,
// which a server without Cache-Control lets go stale for days). A new build is fetched
// whole, checked against its hashes and only then takes the place of the old copy; an
// error answer, a hanging server or a half-copied folder never replaces a stored file. When
// the server does not answer within NETWORK_MS, the stored copy is used.
'use strict';
const PREFIX = 'takorin-';
const MANIFEST = 'takorin.build';
const PAGE = 'takorin.html';
const PAGE_NAMES = ['', 'index.html', PAGE]; // the folder's start page is the same page
const NETWORK_MS = 3000; // a visit waits this long for the server before the stored copy
const GIVE_UP_MS = 60000; // a download that hangs longer than this is abandoned

const folder = new URL('./', self.registration.scope).href;
const at = name => new URL(name, folder).href;

// The cache each page was answered from, by client id: its files come from the same one.
const builds = new Map(); // client id -> { name, since }
const SETTLE_MS = 10000; // a page that has asked for no file yet is given this long to
const downloads = new Map(); // build downloads under way, by cache name

function fetchWithin(url, init, ms) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ms);
  return fetch(url, { ...init, signal: abort.signal }).finally(() => clearTimeout(timer));
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, b => b.toString(16).padStart(2, '0')).join('');
}

// The server's takorin.build, or null when it gives none.
async function readManifest(ms) {
  try {
    const response = await fetchWithin(at(MANIFEST), { cache: 'no-store' }, ms);
    if (!response.ok) return null;
    const manifest = await response.json();
    return typeof manifest.build === 'string' && /^[0-9a-f]+$/.test(manifest.build) &&
      manifest.files && typeof manifest.files === 'object' ? manifest : null;
  } catch (e) {
    return null;
  }
}

// One file of the build, as its hash says: the HTTP cache's copy when it is that file (the
// first visit's page has just loaded it), else one revalidated, which may still be the old
// one (a rebuild that kept the file dates): then it is fetched again past the HTTP cache.
async function fetchChecked(url, hash) {
  const name = url.slice(folder.length);
  for (const cache of ['default', 'no-cache', 'reload']) {
    const response = await fetchWithin(url, { cache }, GIVE_UP_MS);
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const body = await response.arrayBuffer();
    if (await sha256(body) === hash) {
      const type = response.headers.get('Content-Type');
      return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
    }
  }
  throw new Error(`${name} is not the file of this build`);
}

// When the build in cache name was stored whole, or 0 for an unfinished download.
async function storedAt(name) {
  const mark = await caches.match(at(MANIFEST), { cacheName: name });
  return mark ? Number(mark.headers.get('X-Takorin-Stored')) || 1 : 0;
}
const isWhole = async name => (await storedAt(name)) > 0;

// The whole build stored last.
async function newest() {
  let best = null, bestAt = 0;
  for (const name of (await caches.keys()).filter(n => n.startsWith(PREFIX))) {
    const when = await storedAt(name);
    if (when > bestAt) { best = name; bestAt = when; }
  }
  return best;
}

// Marking a build whole and dropping old ones take turns, so that a drop never sees a
// build half marked.
let turn = Promise.resolve();
function inTurn(work) {
  const done = turn.then(work);
  turn = done.catch(() => {});
  return done;
}

// Drops every stored build but the newest whole one, those that open pages came from and
// those still being fetched.
const prune = () => inTurn(pruneNow);
async function pruneNow() {
  const keep = new Set([await newest()]);
  for (const [id, { name, since }] of builds) {
    if (Date.now() - since < SETTLE_MS || (await self.clients.get(id))) keep.add(name);
    else builds.delete(id);
  }
  for (const name of await caches.keys())
    if (name.startsWith(PREFIX) && !keep.has(name) && !downloads.has(name)) await caches.delete(name);
}

// Stores the build of manifest whole; resolves to its cache name. The manifest goes in last:
// a cache without it is an unfinished download. The page is fetched at pageUrl when given
// (the address the visiting page came from: the same page, already in the HTTP cache).
function store(manifest, { pageUrl = at(PAGE), installing = false } = {}) {
  const name = PREFIX + manifest.build;
  if (!downloads.has(name)) {
    downloads.set(name, (async () => {
      if (await isWhole(name)) return name;
      try {
        const files = await Promise.all(Object.entries(manifest.files).map(
          async ([file, hash]) => [file, await fetchChecked(file === PAGE ? pageUrl : at(file), hash)]));
        const cache = await caches.open(name);
        for (const [file, response] of files) {
          const names = file === PAGE ? PAGE_NAMES : [file];
          for (const n of names) await cache.put(at(n), response.clone());
        }
        await inTurn(async () => {
          await cache.put(at(MANIFEST), new Response(JSON.stringify(manifest),
            { headers: { 'Content-Type': 'application/json', 'X-Takorin-Stored': String(Date.now()) } }));
          await pruneNow().catch(() => {});
        });
      } catch (e) {
        await caches.delete(name);
        throw e;
      }
      // The worker itself may be new too (not while it installs: then it is the newest).
      if (!installing) self.registration.update().catch(() => {});
      return name;
    })().finally(() => downloads.delete(name)));
  }
  return downloads.get(name);
}

function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms));
}

// The answer when no copy is stored and the server cannot be reached.
function unreachable() {
  const body = '<!doctype html><html lang="th"><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width, initial-scale=1"><title>TAKORIN</title>' +
    '<body style="background:#000;color:#fff;font:20px/1.5 sans-serif;padding:2em;text-align:center">' +
    '<p>ยังไม่มี takorin เก็บไว้ในเครื่องนี้ และติดต่อเว็บไซต์ไม่ได้ ' +
    'โปรดต่ออินเทอร์เน็ตแล้วเปิดหน้านี้อีกครั้ง</p>' +
    '<p lang="en">takorin is not stored on this computer yet and its website cannot be reached. ' +
    'Connect to the internet and open this page again.</p></body></html>';
  return new Response(body, { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

// A visit: the newest build the server has, when it tells within NETWORK_MS (a download
// that takes longer goes on for the next visit), otherwise the stored one.
async function visit(event) {
  const fresh = readManifest(GIVE_UP_MS).then(m => (m ? store(m) : null)).catch(() => null);
  // Once the page that this one replaces has gone, its build may go too.
  event.waitUntil(fresh.then(() => sleep(1000)).then(prune).catch(() => {}));
  const name = (await Promise.race([fresh, sleep(NETWORK_MS).then(() => null)])) || (await newest());
  if (name) {
    const hit = await caches.match(event.request, { cacheName: name, ignoreSearch: true });
    if (hit) {
      if (event.resultingClientId) builds.set(event.resultingClientId, { name, since: Date.now() });
      return hit;
    }
  }
  return fetch(event.request).catch(unreachable);
}

// A file of a page: from the build the page came from.
async function part(event) {
  const build = builds.get(event.clientId);
  if (build) build.since = 0; // the page is open: from now on it counts while it stays open
  const name = (build && build.name) || (await newest());
  if (name) {
    const hit = await caches.match(event.request, { cacheName: name, ignoreSearch: true });
    if (hit) return hit;
  }
  return fetch(event.request);
}

// The address a page of the folder was loaded from, if one is open.
async function openPage() {
  for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true })) {
    const url = new URL(client.url);
    if (url.href.startsWith(folder) && PAGE_NAMES.includes(url.pathname.slice(new URL(folder).pathname.length)))
      return url.href.replace(/#.*/, '');
  }
  return at(PAGE);
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const manifest = await readManifest(GIVE_UP_MS);
    if (!manifest) throw new Error(MANIFEST + ' is missing');
    await store(manifest, { pageUrl: await openPage(), installing: true });
    await self.skipWaiting();
  })());
});
self.addEventListener('activate', event => event.waitUntil(prune().then(() => self.clients.claim())));
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(folder)) return;
  const name = new URL(request.url).pathname.slice(new URL(folder).pathname.length);
  if (name.includes('/')) return;
  if (request.mode === 'navigate' && PAGE_NAMES.includes(name)) event.respondWith(visit(event));
  else if (!PAGE_NAMES.includes(name) && name !== 'sw.js') event.respondWith(part(event));
});
