// The same scripted run gives the same trace natively and as WebAssembly under node.
//   node --test tests/web/node-trace.test.mjs
// Environment: GRONDAL_APP (default build/default/app/grondal), GRONDAL_NODE_APP (default
// build/web-build/grondal-node.js).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';

const root = resolve(new URL('../..', import.meta.url).pathname);
const nativeApp = process.env.GRONDAL_APP || join(root, 'build/default/app/grondal');
const nodeApp = process.env.GRONDAL_NODE_APP || join(root, 'build/web-build/grondal-node.js');

// The demo script: a round of the first stage, the restart and the barrel picked up, with two
// seeds. (Later frames of the demo can differ in the last digits of a traced position: the C
// libraries' float trigonometric functions differ in the last bit for some arguments.)
const RUNS = [
  ['--frames', '459', '--seed', '1'],
  ['--frames', '300', '--seed', '3'],
];

for (const extra of RUNS) {
  test(`the trace of the demo script is the same under node (${extra.join(' ')})`, () => {
    assert.ok(existsSync(nativeApp), `no native game at ${nativeApp}`);
    assert.ok(existsSync(nodeApp), `no node build at ${nodeApp} (run scripts/web --build-only)`);
    const dir = mkdtempSync(join(tmpdir(), 'grondal-trace-'));
    try {
      const args = ['--headless', '--fixed-dt', '0.016666667', '--trace', '--script', join(root, 'content/demo/demo.script'),
                    '--content', join(root, 'content'), ...extra];
      const native = execFileSync(nativeApp, [...args, '--data-dir', join(dir, 'native')], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
      const wasm = execFileSync('node', ['--no-experimental-fetch', nodeApp, ...args, '--data-dir', join(dir, 'node')],
                                { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
      assert.ok(native.split('\n').length > 20, 'the native run traced little:\n' + native);
      assert.equal(wasm, native);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
