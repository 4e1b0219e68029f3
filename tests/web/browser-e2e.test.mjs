// The web build in headless Chromium, driven through the DevTools protocol as a finger would:
// the start screen looks like the desktop's, START, the joystick, crates thrown at soldiers until
// the stage is cleared, and the saves survive a reload.
//   node --experimental-websocket --test tests/web/browser-e2e.test.mjs
// Environment: GRONDAL_WEB_DIR (default build/web), GRONDAL_APP (the desktop game, for the
// reference screenshot; default build/default/app/grondal), CHROMIUM.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, existsSync, mkdtempSync, rmSync, copyFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { launch } from './cdp.mjs';
import { serve, watchConsole } from './pages.mjs';
import { decodePng, comparePngs } from './png.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const webDir = resolve(process.env.GRONDAL_WEB_DIR || join(root, 'build/web'));
const desktopApp = process.env.GRONDAL_APP || join(root, 'build/default/app/grondal');
const WIDTH = 1280;
const HEIGHT = 720;
test('the web game plays by touch and keeps its saves', { timeout: 180000 }, async () => {
  assert.ok(existsSync(join(webDir, 'grondal.wasm')), `no web build in ${webDir} (run scripts/web --build-only)`);
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/?trace`;
  const browser = await launch({ width: WIDTH, height: HEIGHT });
  const page = browser.session;
  const { lines, waitFor } = watchConsole(page);
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  // Script coordinates (0..1, origin bottom-left) to page pixels.
  const at = (x, y) => ({ x: x * WIDTH, y: (1 - y) * HEIGHT, id: 0 });
  const touch = async (type, point) => page.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [point] });
  const tap = async (x, y) => {
    await touch('touchStart', at(x, y));
    await sleep(80);
    await touch('touchEnd', at(x, y));
  };
  const locate = async (name) => {
    const text = await page.evaluate(`Module.ccall('grondal_locate', 'string', ['string'], [${JSON.stringify(name)}])`);
    assert.ok(text, `${name} is not on screen`);
    const [x, y] = text.split(' ').map(Number);
    return [x, y];
  };

  try {
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    // As on a phone, sound may not start before the player's first gesture: every audio context
    // the page makes starts suspended, and the game's first touch has to start it.
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `(() => {
        const Real = window.AudioContext || window.webkitAudioContext;
        if (!Real) return;
        class GestureBound extends Real { constructor(...a) { super(...a); this.suspend(); } }
        window.AudioContext = GestureBound;
        window.webkitAudioContext = GestureBound;
      })();`,
    });
    const soundState = () => page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
    const started = Date.now();
    await page.send('Page.navigate', { url });
    const boot = Number((await waitFor(/^web: boot \d+/)).split(' ')[2]);
    await waitFor(/^F0 /);
    console.log(`first frame after ${Date.now() - started} ms, boot ${boot}`);

    // The start screen as the desktop's offscreen renderer draws it.
    await sleep(1500);
    const shot = await page.send('Page.captureScreenshot', { format: 'png' });
    const webImage = decodePng(Buffer.from(shot.data, 'base64'));
    // GRONDAL_WEB_SHOTS=DIR keeps both pictures for a look.
    const keep = process.env.GRONDAL_WEB_SHOTS;
    if (keep) writeFileSync(join(keep, 'web-start.png'), Buffer.from(shot.data, 'base64'));
    if (existsSync(desktopApp)) {
      const dir = mkdtempSync(join(tmpdir(), 'grondal-desktop-'));
      try {
        execFileSync(desktopApp, ['--frames', '60', '--fixed-dt', '0.016666667', '--width', String(WIDTH), '--height', String(HEIGHT),
                                  '--data-dir', join(dir, 'data'), '--screenshot', join(dir, 'start.png')],
                     { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
        if (keep) copyFileSync(join(dir, 'start.png'), join(keep, 'desktop-start.png'));
        const desktop = decodePng(readFileSync(join(dir, 'start.png')));
        const difference = comparePngs(webImage, desktop);
        console.log(`start screen against the desktop: mean difference ${difference.meanDifference.toFixed(2)}, ` +
                    `${(difference.differingShare * 100).toFixed(2)}% of pixels differ`);
        assert.ok(difference.meanDifference < 6 && difference.differingShare < 0.03,
                  `the start screen differs from the desktop's: ${JSON.stringify(difference)}`);
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    } else {
      console.log(`no desktop game at ${desktopApp}: the screenshot comparison is left out`);
    }

    assert.equal(await soundState(), 'suspended', 'no sound before the first touch');
    await tap(0.5, 0.25);
    await waitFor(/ GameStarted$/);
    for (let i = 0; i < 20 && (await soundState()) !== 'running'; ++i) await sleep(100);
    assert.equal(await soundState(), 'running', 'the first touch starts the sound');
    // The joystick strip turns the view: a short swipe to the left, which keeps the crates clear
    // of the left hand.
    await touch('touchStart', at(0.5, 0.12));
    for (let i = 1; i <= 5; ++i) { await sleep(30); await touch('touchMove', at(0.5 - 0.03 * i, 0.12)); }
    await touch('touchEnd', at(0.35, 0.12));
    await waitFor(/ CameraMove$/);
    await sleep(800);

    await tap(...(await locate('Crate1')));
    await waitFor(/ ObjectSelected Crate1$/);
    await waitFor(/ ReadyToThrow$/);
    await tap(...(await locate('AlphaA')));
    await waitFor(/ ThrowObject /);
    await waitFor(/ ThrowObjectHitTarget Crate1 /);
    // The second crate takes pair Bravo, the last soldiers: the stage is cleared, its reward is
    // collected and the next stage loads behind the start screen.
    await waitFor(/ SlowMoStop$/);
    lines.length = 0;
    await tap(...(await locate('Crate2')));
    await waitFor(/ ObjectSelected Crate2$/);
    await waitFor(/ ReadyToThrow$/, 20000);
    await sleep(300);
    await tap(...(await locate('BravoA')));
    await waitFor(/ ThrowObjectHitTarget Crate2 /);
    await waitFor(/ Screen Prefabs\/Screens\/Screen-LevelComplete$/);
    await sleep(500);
    await tap(...(await locate('CollectButton')));
    await waitFor(/ Money - 100 100$/);
    await waitFor(/ RestartedGame$/);

    // A hidden page saves; the reload reads the saves back from IndexedDB.
    await page.evaluate('Module._grondal_page_visible(0)');
    await waitFor(/^web: saves stored/);
    lines.length = 0;
    await page.send('Page.reload');
    const again = Number((await waitFor(/^web: boot \d+/)).split(' ')[2]);
    assert.equal(again, boot + 1, 'the boot count survives a reload');

    // A phone turned to portrait: the game fills the new screen, at its pixel density.
    await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    let size;
    for (let i = 0; i < 30; ++i) {
      size = await page.evaluate('[innerWidth, innerHeight, Module.canvas.clientWidth, Module.canvas.clientHeight, Module.canvas.width, Module.canvas.height]');
      if (size[4] === 1170 && size[5] === 2532) break;
      await sleep(100);
    }
    assert.deepEqual(size, [390, 844, 390, 844, 1170, 2532], 'the canvas follows the screen (CSS and device pixels)');
  } finally {
    server.close();
    await browser.close();
  }
});
