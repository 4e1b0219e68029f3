// The page around the game: arguments from the address (?trace, ?seed=N), saves in IndexedDB
// under /saves, the canvas kept to the screen, and the game told when the page hides.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const query = new URLSearchParams(location.search);

  // Gestures over the canvas are the game's: no scrolling, zooming or context menu.
  const block = (event) => event.preventDefault();
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'gesturechange', 'contextmenu']) {
    canvas.addEventListener(type, block, { passive: false });
  }
  document.addEventListener('touchmove', block, { passive: false });
  document.addEventListener('wheel', (event) => { if (event.ctrlKey) event.preventDefault(); }, { passive: false });

  const args = ['--content', '/content', '--data-dir', '/saves',
                '--width', String(Math.max(1, innerWidth)), '--height', String(Math.max(1, innerHeight))];
  if (query.has('trace')) args.push('--trace');
  if (query.has('seed')) args.push('--seed', query.get('seed'));

  // One copy to IndexedDB at a time; a request during a copy makes one more copy after it.
  let syncing = false;
  let again = false;
  function syncSaves() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('web: saves not copied to the browser storage: ' + error);
      else console.debug('web: saves stored');
      if (again) { again = false; syncSaves(); }
    });
  }

  // Browsers start sound only from a user's gesture: the first touch, click or key starts it.
  // (Some browsers count only the end of a touch as the gesture.)
  const gestures = ['touchstart', 'touchend', 'mousedown', 'pointerup', 'keydown'];
  function startAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      for (const type of gestures) removeEventListener(type, startAudio, true);
      return;
    }
    context.resume().then(() => console.debug('web: sound started'), () => {});
  }
  for (const type of gestures) addEventListener(type, startAudio, true);

  function setVisible(visible) {
    if (Module.calledRun && Module._grondal_page_visible) Module._grondal_page_visible(visible ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => setVisible(document.visibilityState === 'visible'));
  addEventListener('pagehide', () => setVisible(false));
  addEventListener('pageshow', () => setVisible(document.visibilityState === 'visible'));

  window.Module = {
    canvas: canvas,
    arguments: args,
    grondalSyncSaves: syncSaves,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/saves');
      FS.mount(FS.filesystems.IDBFS, {}, "/saves");
      Module.addRunDependency('saves');
      FS.syncfs(true, (error) => {
        if (error) console.error('web: saves not read from the browser storage: ' + error);
        Module.removeRunDependency('saves');
      });
    }],
    onAbort: (what) => console.error('web: the game stopped: ' + what),
  };
})();
