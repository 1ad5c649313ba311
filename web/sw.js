// The offline copy of the game: on its first visit the page installs this
// worker, which keeps every file of the game in a cache named after this
// build's version; from then on the game starts from that cache, with or
// without a network. A new build has a new version (the build writes it
// below), so the browser installs the new worker beside the old one, which
// fills a cache of its own, takes over at once and deletes the older caches:
// the next start is the new build, whole.
'use strict';
const kVersion = '@VERSION@';
const kPrefix = 'ridgeline-';
const kCache = kPrefix + kVersion;
const kFiles = [@FILES@];

self.addEventListener('install', (event) => {
  // Asked of the server again (an unchanged file costs a short answer):
  // the files of exactly this build.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(kPrefix) && k !== kCache).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
