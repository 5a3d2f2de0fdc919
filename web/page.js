// The page around the game's canvas: it passes keys, the pointer, the focus and the close
// request to the game module, shows the canvas at 1:1 device pixels where the window is large
// enough (scaled down, proportions kept, where not), opens links in a new tab, and says so when
// the game has ended.
//
// The module (quadrop.js + quadrop.wasm) exports:
//   _quadrop_turn()                        one turn of the game's loop
//   quadrop_key(code, down, repeat, shift, alt)   code: the KeyboardEvent's code; returns 1
//                                          when the game takes the key (through ccall)
//   quadrop_pointer(type, x, y)            type: the mouse event's type; x, y in canvas pixels
//   _quadrop_focus(hasFocus), _quadrop_visibility(hidden)
//   _quadrop_close_requested()
//   _quadrop_intro_ms(), _quadrop_first_frame_at(), _quadrop_tick_lateness_ms(percent),
//   _quadrop_frames(), _quadrop_ended()      (negative numbers: not yet known)
// and calls back Module.quadropWakeAt(ms), Module.quadropOpenLink(url),
// Module.quadropSetHandCursor(onLink), Module.quadropEnded() and Module.quadropNoWebGL().
'use strict';

(function () {
  const body = document.body;
  const canvas = document.getElementById('canvas');
  const closeButton = document.getElementById('close');

  // ?seed=N seeds the game's random source; anything else than a whole number is ignored.
  function seedArguments() {
    const seed = new URLSearchParams(location.search).get('seed');
    if (seed === null) return [];
    if (!/^\d{1,10}$/.test(seed) || Number(seed) > 4294967295) {
      console.warn(`quadrop: ignoring seed "${seed}": give a whole number from 0 to 4294967295`);
      return [];
    }
    return ['--seed', seed];
  }

  const Module = {
    canvas,
    arguments: seedArguments(),
    // The next turn of the game's loop, at a moment of performance.now() (see wake.js).
    quadropWakeAt: createWaker(() => Module._quadrop_turn()),
    quadropOpenLink(url) {
      // Only web addresses leave the page, always in a new tab that cannot reach back to this one.
      if (!/^https?:\/\//.test(url)) return;
      window.open(url, '_blank', 'noopener,noreferrer');
    },
    quadropSetHandCursor(onLink) {
      canvas.classList.toggle('over-link', !!onLink);
    },
    quadropEnded() {
      body.classList.add('ended');
      closeButton.disabled = true;
      document.getElementById('again').focus();
    },
    quadropNoWebGL() {
      body.classList.add('no-webgl');
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
  window.Module = Module;

  function ready() {
    return Module.calledRun && !body.classList.contains('ended');
  }

  // --- Size: 1:1 device pixels when the window has room, else scaled down to fit.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const chrome = document.getElementById('title-bar').offsetHeight + 2;
    const roomWidth = window.innerWidth - 2;
    const roomHeight = window.innerHeight - chrome;
    // The canvas holds the game's client area pixel for pixel (the module sets its size).
    const cssWidth = Math.min(canvas.width / ratio, roomWidth, (roomHeight * canvas.width) / canvas.height);
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${(cssWidth * canvas.height) / canvas.width}px`;
  }
  window.addEventListener('resize', fitCanvas);
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener?.('change', fitCanvas);
  fitCanvas();

  // --- Keys: held-key state goes to the game; keys the game uses do not scroll the page.
  function onKey(event, down) {
    if (!ready() || event.target === closeButton) return;
    // The browser's own shortcuts stay the browser's; a key let go always reaches the game.
    if (down && (event.ctrlKey || event.metaKey)) return;
    // The game says which keys are its own: those do not reach the browser (Alt+letter is the
    // game's accelerator, not the browser's menu; Tab moves the focus between the game's buttons
    // and does not leave the canvas). Which keys act on the keyboard's repeat is the game's too.
    const taken = Module.ccall('quadrop_key', 'number',
      ['string', 'number', 'number', 'number', 'number'],
      [event.code, down ? 1 : 0, event.repeat ? 1 : 0, event.shiftKey ? 1 : 0, event.altKey ? 1 : 0]);
    if (taken) event.preventDefault();
  }
  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));

  // --- Pointer: positions in canvas pixels, whatever size the canvas is shown at.
  function pointer(event) {
    if (!ready()) return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    Module.ccall('quadrop_pointer', null, ['string', 'number', 'number'], [event.type, x, y]);
  }
  canvas.addEventListener('mousemove', pointer);
  canvas.addEventListener('mousedown', (event) => {
    if (event.button !== 0) return;
    canvas.focus();
    event.preventDefault();
    pointer(event);
  });
  // Up anywhere: a press on a button that ends outside it must still be let go.
  window.addEventListener('mouseup', (event) => {
    if (event.button === 0) pointer(event);
  });
  canvas.addEventListener('mouseleave', pointer);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- Focus: the game has it while the page is shown and has the keyboard; a hidden page is
  // a minimised window, drawn again whole when it comes back.
  function focusChanged() {
    if (!ready()) return;
    Module._quadrop_focus(document.visibilityState === 'visible' && document.hasFocus() ? 1 : 0);
  }
  function visibilityChanged() {
    if (!ready()) return;
    Module._quadrop_visibility(document.visibilityState === 'visible' ? 0 : 1);
    focusChanged();
  }
  window.addEventListener('focus', focusChanged);
  window.addEventListener('blur', focusChanged);
  document.addEventListener('visibilitychange', visibilityChanged);
  Module.onRuntimeInitialized = () => {
    canvas.focus();
  };
  // main() has run: the game has its first state.
  Module.postRun = [() => {
    if (document.visibilityState !== 'visible') visibilityChanged();
    focusChanged();
  }];

  // --- Closing: the game asks its question over the canvas, then ends.
  closeButton.addEventListener('click', () => {
    if (ready()) Module._quadrop_close_requested();
  });
  document.getElementById('again').addEventListener('click', () => location.reload());

  // --- Figures for tests and the benchmark; times in ms, null until known.
  function known(value) {
    return value < 0 ? null : value;
  }
  window.quadropStats = function () {
    if (!Module.calledRun) return null;
    const loaded = performance.getEntriesByType('navigation')[0].domContentLoadedEventStart;
    const firstFrameAt = known(Module._quadrop_first_frame_at());
    return {
      introMs: known(Module._quadrop_intro_ms()),
      firstFrameMs: firstFrameAt === null ? null : firstFrameAt - loaded,
      tickLatenessP50Ms: known(Module._quadrop_tick_lateness_ms(50)),
      tickLatenessP99Ms: known(Module._quadrop_tick_lateness_ms(99)),
      frames: Module._quadrop_frames(),
      ended: Module._quadrop_ended() !== 0,
    };
  };
})();
