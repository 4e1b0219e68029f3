// The same scripted run gives the same trace natively and as WebAssembly under node.
//   node --test tests/web/node-trace.test.mjs
// Environment: GRONDAL_APP (default build/default/app/grondal), GRONDAL_SAVE_APP (default
// grondal-save beside it), GRONDAL_NODE_APP (default build/web-build/grondal-node.js).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { tmpdir } from 'node:os';

const root = resolve(new URL('../..', import.meta.url).pathname);
const nativeApp = process.env.GRONDAL_APP || join(root, 'build/default/app/grondal');
const saveApp = process.env.GRONDAL_SAVE_APP || join(dirname(nativeApp), 'grondal-save');
const nodeApp = process.env.GRONDAL_NODE_APP || join(root, 'build/web-build/grondal-node.js');

// Runs args natively and under node, each with a fresh data dir (prepared by `prepare`, which gets
// the dir), and returns both traces.
function traces(args, prepare = () => {}) {
  assert.ok(existsSync(nativeApp), `no native game at ${nativeApp}`);
  assert.ok(existsSync(nodeApp), `no node build at ${nodeApp} (run scripts/web --build-only)`);
  const dir = mkdtempSync(join(tmpdir(), 'grondal-trace-'));
  try {
    const common = ['--headless', '--fixed-dt', '0.016666667', '--trace', '--content', join(root, 'content'),
                    ...args];
    prepare(join(dir, 'native'));
    prepare(join(dir, 'node'));
    const native = execFileSync(nativeApp, [...common, '--data-dir', join(dir, 'native')],
                                { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 64 << 20 }).toString();
    const wasm = execFileSync('node', ['--no-experimental-fetch', nodeApp, ...common, '--data-dir', join(dir, 'node')],
                              { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 64 << 20 }).toString();
    return { native, wasm };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The demo script: a round of the first stage, the restart and the lookout of the second stage,
// with two seeds.
const DEMO_RUNS = [
  ['--frames', '1200', '--seed', '1'],
  ['--frames', '900', '--seed', '3'],
];

for (const extra of DEMO_RUNS) {
  test(`the trace of the demo script is the same under node (${extra.join(' ')})`, () => {
    const { native, wasm } = traces(['--script', join(root, 'content/demo/demo.script'), ...extra]);
    assert.ok(native.split('\n').length > 20, 'the native run traced little:\n' + native);
    assert.equal(wasm, native);
  });
}

// A long fight on the first stage of the second level (70 s of play): a held crate shoots the
// first rocket down, props burst soldiers and both rocket soldiers, the rockets that still come
// hit the giant until the stage is lost, and the retried stage is fought again. Physics (flights,
// fragments, the rocket's fall), slow motion, tweens and camera shake all run for thousands of
// frames: the smallest difference in a float would change a traced position or a frame number.
const LONG_FIGHT = `
30 tap-object StartButton
60 tap-object Crate2
530 tap-object Rocket
650 tap-object Crate1
760 tap-object AlphaA
880 tap-object Barrel1
990 tap-object Rocket1
1110 tap-object Barrel2
1220 tap-object BravoA
1340 tap-object Crate3
1450 tap-object Rocket2
1570 tap-object Crate4
1680 tap-object AlphaB
2700 tap-object RetryButton
2760 tap-object StartButton
2800 tap-object Barrel1
2910 tap-object Rocket1
3030 tap-object Crate1
3140 tap-object AlphaA
3260 tap-object Crate2
3370 tap-object Rocket2
3490 tap-object Barrel2
3600 tap-object BravoA
3720 tap-object Crate3
3830 tap-object Lookout
`;

test('a long fight with rockets, explosions and a retry gives the same trace under node', () => {
  assert.ok(existsSync(saveApp), `no save tool at ${saveApp}`);
  const dir = mkdtempSync(join(tmpdir(), 'grondal-fight-'));
  try {
    const script = join(dir, 'fight.script');
    writeFileSync(script, LONG_FIGHT);
    const { native, wasm } = traces(['--script', script, '--frames', '4200'], dataDir => {
      execFileSync(saveApp, ['--data-dir', dataDir, 'set', 'progress_manager_level_index', '1', '--type', 'int'],
                   { stdio: 'ignore' });
    });
    // The fight happened as described, so the comparison covers it.
    const count = needle => native.split(needle).length - 1;
    assert.equal(count('ThrowObjectHitTarget Crate2 Rocket\n'), 1, native);
    assert.equal(count('RocketEnemyDead'), 2, native);
    assert.ok(count('RocketHitGiant') >= 4, native);
    assert.equal(count(' GameOver\n'), 1, native);
    assert.equal(count(' RestartedGame\n'), 1, native);
    assert.ok(count(' TargetObtained ') >= 8, native);
    assert.ok(native.includes('F4200 highPriorityOnApplicationQuit'), native);
    assert.equal(wasm, native);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
