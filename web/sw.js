// Keeps the page's files so that the game starts with no network after the first visit.
// Network first: a visit with network takes the newest build and refreshes the copy; without
// network the copy serves.
'use strict';
const CACHE = 'popstack';
const FILES = ['popstack.html', 'popstack.js', 'popstack.wasm', 'popstack.data',
               'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const answer = await fetch(request, {cache: 'no-cache'});
      if (answer.ok) await cache.put(new Request(request.url.split('?')[0]), answer.clone());
      return answer;
    } catch (e) {
      const kept = await cache.match(request, {ignoreSearch: true});
      if (kept) return kept;
      throw e;
    }
  })());
});
