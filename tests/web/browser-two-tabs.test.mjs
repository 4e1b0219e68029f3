// Two tabs of the game share the browser's storage: each plays on its own copy of the saves, and
// the last one to save wins with a whole save; neither tab's save is ever mixed into the other's.
//   node --experimental-websocket --test tests/web/browser-two-tabs.test.mjs
// Environment: GRONDAL_WEB_DIR (default build/web), CHROMIUM.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch } from './cdp.mjs';
import { serve, watchConsole } from './pages.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const webDir = resolve(process.env.GRONDAL_WEB_DIR || join(root, 'build/web'));

test('two tabs: the last save wins whole', { timeout: 120000 }, async () => {
  assert.ok(existsSync(join(webDir, 'grondal.wasm')), `no web build in ${webDir} (run scripts/web --build-only)`);
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch({});
  const open = async (page) => {
    const watched = watchConsole(page);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Page.navigate', { url });
    const boot = Number((await watched.waitFor(/^web: boot \d+/)).split(' ')[2]);
    return { page, boot, ...watched };
  };
  // Hiding a page saves the game and copies the save to the browser's storage.
  const hide = async (tab) => {
    tab.lines.length = 0;
    await tab.page.evaluate('Module._grondal_page_visible(0)');
    await tab.waitFor(/^web: saves stored/);
  };
  try {
    const first = await open(browser.session);
    await hide(first);
    // The second tab starts from what the first one stored: its boot comes after the first's.
    const second = await open(await browser.newPage());
    assert.equal(second.boot, first.boot + 1);
    await hide(second);
    // The first tab saves last, from its own copy, which knows nothing of the second tab's boot.
    await first.page.evaluate('Module._grondal_page_visible(1)');
    await hide(first);

    const third = await open(await browser.newPage());
    assert.equal(third.boot, first.boot + 1, "the first tab's whole save won");
    assert.ok(!third.lines.some((l) => /corrupt|not read from the browser storage/i.test(l)),
              'the stored save reads back whole:\n' + third.lines.join('\n'));
  } finally {
    server.close();
    await browser.close();
  }
});
