// What the browser tests share: the web build served on loopback, and a page's console read as
// the game's trace.
import { createServer } from 'node:http';
import { readFileSync, existsSync } from 'node:fs';
import { join, extname, normalize } from 'node:path';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves `dir` on a free loopback port; nothing outside it.
export function serve(dir) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(dir, path === '/' ? 'index.html' : path);
    if (!file.startsWith(dir + '/') || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// The page's console lines, and waitFor(pattern): the first line seen (or to come) that matches.
// Emptying `lines` forgets what was seen so far.
export function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on('Runtime.consoleAPICalled', (event) => {
    for (const text of event.args.map((a) => String(a.value ?? '')).join(' ').split('\n')) {
      lines.push(text);
      for (const w of [...waiters]) if (w.pattern.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
    }
  });
  const waitFor = (pattern, ms = 20000) => {
    const seen = lines.find((l) => pattern.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolveWait, reject) => {
      const waiter = { pattern, resolve: resolveWait };
      waiters.push(waiter);
      setTimeout(() => reject(new Error(`no console line ${pattern} within ${ms} ms; last lines:\n` + lines.slice(-25).join('\n'))), ms).unref();
    });
  };
  return { lines, waitFor };
}
