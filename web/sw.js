// Keeps the page's files so that it loads and runs with no network. Each
// build gets its own cache, named by a digest of the files it keeps: a new
// build served is fetched whole while the old one still answers, then takes
// over and the old cache goes.
"use strict";
const VERSION = "@BRONQUEL_WEB_VERSION@";
const CACHE = "bronquel-" + VERSION;
const FILES = [
@BRONQUEL_WEB_FILES@];

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache, so that a new build is not mixed with
    // the files of an old one.
    await cache.addAll(FILES.map(file => new Request(file, {cache: "reload"})));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("bronquel-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The kept copy first; the network only for what this build does not keep.
// A visit to the folder itself is a visit to index.html.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = request.mode === "navigate"
        ? await cache.match("index.html")
        : await cache.match(request, {ignoreSearch: true});
    return kept || fetch(request);
  })());
});
