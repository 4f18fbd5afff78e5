// The service worker: keeps every file of one build of the game in a cache named
// after the build, so that the game starts and plays with no network. A new build
// (a new sw.js, which the browser fetches again at every start) installs its own
// cache and takes over at once; the caches of older builds are dropped. The
// back-end's calls (POST /Client/...) never go through the cache.
const VERSION = '/*VALDRUNE_VERSION*/';
const FILES = [/*VALDRUNE_FILES*/];
const CACHE = 'valdrune-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // The hashed files come from the HTTP cache when the page has just fetched them (they
      // never change); the others are revalidated with the server.
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('valdrune-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  if (url.pathname.startsWith('/Client/')) return;
  // The page is the same whatever its query (?backend=..., ?offline): it is kept once, as the scope.
  const isPage = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  const key = isPage ? scope.href : request;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
