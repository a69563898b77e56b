// The page's service worker: the site's files cached under this build's version, so that once
// visited the page loads and searches without the network. A new build has a new version: it
// installs beside the old one, takes over, and deletes the old cache. scripts/build-web.sh fills
// in the version and the file list.
'use strict';
const version = '@TARVEX_SITE_VERSION@';
const files = @TARVEX_SITE_FILES@;
const cacheName = 'tarvex-' + version;

self.addEventListener('install', (event) => {
  // Every file or none: a cache that lacks the module would load a page that cannot search.
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(['./'].concat(files)))
    .then(() => self.skipWaiting(),
          (error) => caches.delete(cacheName).then(() => { throw error; })));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('tarvex-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The headers that make the page cross-origin isolated, so that its module may share memory
// between threads: the host need not send them, this worker adds them. The site loads nothing
// from elsewhere, so they cost it nothing.
function isolated(response) {
  if (response.type === 'opaque' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// The site's own files from the cache, whatever their query (a link's criteria, ?kernel=...);
// anything else, or a file the cache lacks, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request))
    .then(isolated));
});
