// The service worker of the browser build (volley-sw.js): keeps this build's files for
// offline play. scripts/web-size.py fills in the build and its files; a new build is a new
// worker, which fetches the new files, takes over and drops the old ones.
'use strict';
var BUILD = '@BUILD@';
var FILES = @FILES@;
var CACHE = 'volley-' + BUILD;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // The same addresses the page downloads, so a browser that has them already answers.
    return Promise.all(FILES.map(function(name) {
      return fetch(name + '?build=' + BUILD).then(function(response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        return cache.put(name, response);
      });
    }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(key) { return key.indexOf('volley-') === 0 && key !== CACHE; })
                           .map(function(key) { return caches.delete(key); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = url.pathname.slice(scope.pathname.length);
  if (FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(name).then(function(kept) { return kept || fetch(request); });
  }));
});
