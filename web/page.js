// The page around the game's canvas. It loads the game module, passes it the keys, the pointer,
// touches on the on-screen controls, game pads, the focus and the close request; it shows the
// canvas as large as the window allows (sharp where a whole number of screen pixels per game pixel
// fits), opens links in a new tab, tells screen readers what happens in the game, keeps the
// site for offline visits, and says so when the game has ended. It saves the game as a script
// when asked ("Zapisz nagranie"), and plays a script (?replay=URL, a file dropped on the page or
// opened through "Odtwórz nagranie") as the game window's --replay does.
//
// The module (quadrop.js + quadrop.wasm; quadrop-file.js, the two in one, for a page opened from
// a folder) exports:
//   _quadrop_turn()                        one turn of the game's loop
//   quadrop_key(code, down, repeat, shift, alt)   code: the KeyboardEvent's code ("ArrowLeft",
//                                          "KeyS"); returns 1 when the game takes the key, whose
//                                          rules (which keys, which repeats) are the module's
//   quadrop_pointer(type, x, y)            type: the mouse event's type; x, y in canvas pixels
//   _quadrop_click_panel_button(button)    button: PANEL_BUTTON (a game pad's Start and Back,
//                                          the touch controls' START and PAUZA)
//   _quadrop_answer(answer)                answer: ANSWER, to the open close question
//   _quadrop_panel_state(what)             what: PANEL_STATE; -1 where it is not shown
//   _quadrop_focus(hasFocus), _quadrop_visibility(hidden)
//   _quadrop_close_requested()
//   _quadrop_intro_ms(), _quadrop_intro_ticks(), _quadrop_first_frame_at(),
//   _quadrop_tick_lateness_ms(percent),
//   _quadrop_frames(), _quadrop_ended()      (negative numbers: not yet known)
//   _quadrop_recording()                   the game so far as a script (a C string)
//   _quadrop_longest_script()              the most bytes a script may have
//   _quadrop_replay(bytes, size)           plays a script (the module started with --replay
//                                          waits for one) in place of the game; 0 when the
//                                          module had no memory for it
//   _quadrop_replay_text(what)             0: what the script printed, 1: the error that ended it
// and calls back Module.quadropWakeAt(ms), Module.quadropOpenLink(url),
// Module.quadropSetHandCursor(onLink), Module.quadropEnded() and Module.quadropNoWebGL().
'use strict';

(function () {
  // --- What the page and the module agree on: every code the page hands over is here.
  // Keys go by their KeyboardEvent code and the pointer by its mouse event's type, which the
  // module reads; the canvas's size (the game's client area) is set by the module.
  const ARROWS = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'];
  const POINTER = { move: 'mousemove', down: 'mousedown', up: 'mouseup', leave: 'mouseleave' };
  const PANEL_BUTTON = { start: 1, pause: 2 };
  const ANSWER = { yes: 0, no: 1 };
  const PANEL_STATE = { level: 0, lines: 1, points: 2, gameOver: 3, questionOpen: 4, paused: 5, playing: 6 };

  // The game reads the arrows every 10 ms: a tap on the screen is held at least this long so
  // that the key poll sees it however short the tap.
  const MIN_HOLD_MS = 20;
  // A stick counts as an arrow from half-way, as on the desktop.
  const STICK_THRESHOLD = 0.5;
  // The standard game pad layout's buttons (https://w3c.github.io/gamepad/#remapping).
  const PAD = { back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };

  const body = document.body;
  const frame = document.getElementById('window');
  const titleBar = document.getElementById('title-bar');
  const canvas = document.getElementById('canvas');
  const closeButton = document.getElementById('close');
  const fullscreenButton = document.getElementById('fullscreen');
  const padMove = document.getElementById('pad-move');
  const padDrop = document.getElementById('pad-drop');
  const padPanel = document.getElementById('pad-panel');
  const announcer = document.getElementById('announcer');
  const fromFile = location.protocol === 'file:';
  const replayAsked = replayArgument();
  const replayAddress = replayAsked?.address ?? null;

  // ?replay=URL plays the script at URL, which must come from this page's own site: a page that
  // fetched from anywhere could be made to play what a stranger put there under this site's name.
  // Returns null when none is asked for, else { address } or { refused: the line saying why }.
  function replayArgument() {
    const given = new URLSearchParams(location.search).get('replay');
    if (given === null) return null;
    if (fromFile) {
      return {
        refused: 'Strona otwarta z folderu nie pobiera nagrań: otwórz plik przyciskiem ▷ ' +
          '(„Odtwórz nagranie”) albo upuść go na stronę.',
      };
    }
    let address;
    try {
      address = new URL(given, location.href);
    } catch {
      return { refused: `Nie ma takiego adresu nagrania: ${shown(given)}.` };
    }
    if (address.origin !== location.origin) {
      return {
        refused: `Nagranie spod adresu ${shownAddress(address.href)} nie zostanie odtworzone: ` +
          'strona odtwarza tylko nagrania z własnej witryny.',
      };
    }
    // A password in a link is nobody's to see, and a browser fetches nothing so addressed.
    if (address.username || address.password) {
      return {
        refused: `Nagranie spod adresu ${shownAddress(address.href)} nie zostanie odtworzone: ` +
          'adres nagrania nie może zawierać nazwy użytkownika ani hasła.',
      };
    }
    return { address: address.href };
  }
  // An address as the page shows it: never with the name and password it may carry.
  function shownAddress(href) {
    let address;
    try {
      address = new URL(href);
    } catch {
      return shown(href);
    }
    address.username = '';
    address.password = '';
    return shown(address.href);
  }
  // Text from outside, made fit for one line of the page.
  function shown(text) {
    const line = String(text).replace(/[\u0000-\u001f\u007f-\u009f\s]+/g, ' ');
    return line.length > 200 ? `${line.slice(0, 200)}…` : line;
  }

  // ?seed=N seeds the game's random source; the game reads it (and warns of anything else).
  function seedArguments() {
    const seed = new URLSearchParams(location.search).get('seed');
    return seed === null ? [] : ['--seed', seed];
  }

  // The loop's turns, each timed: the longest since the page or the script played began is one of
  // the page's figures (quadropStats).
  let stopped = false; // the page has given up on the module (a replay failed)
  let longestTurnMs = 0;
  let turns = 0;
  function turn() {
    if (stopped) return;
    const at = performance.now();
    readPads();
    try {
      Module._quadrop_turn();
    } catch (error) {
      if (!replaying) throw error;
      failReplay(`Odtwarzanie nagrania przerwał błąd strony: ${shown(error?.message ?? error)}`);
      return;
    }
    const took = performance.now() - at;
    turns += 1;
    if (took > longestTurnMs) longestTurnMs = took;
    lastTurnAt = at;
    afterTurn();
  }
  const Module = {
    canvas,
    arguments: seedArguments().concat(replayAsked === null ? [] : ['--replay']),
    // The next turn of the game's loop, at a moment of performance.now() (see wake.js). The pads
    // are read before each turn: the game's key poll is one of the turns' deadlines.
    quadropWakeAt: createWaker(turn),
    quadropOpenLink(url) {
      // Only web addresses leave the page, always in a new tab that cannot reach back to this one.
      if (!/^https?:\/\//.test(url)) return;
      window.open(url, '_blank', 'noopener,noreferrer');
    },
    quadropSetHandCursor(onLink) {
      canvas.classList.toggle('over-link', !!onLink);
    },
    quadropEnded() {
      if (replaying) showReplayEnd();
      body.classList.add('ended');
      closeButton.disabled = true;
      document.getElementById('again').focus();
    },
    quadropNoWebGL() {
      showFetching(false);
      body.classList.add('no-webgl');
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
  window.Module = Module;

  function ready() {
    return Module.calledRun && !body.classList.contains('ended');
  }

  function panelState(what) {
    return Module._quadrop_panel_state ? Module._quadrop_panel_state(what) : -1;
  }

  // --- The module: from a web server quadrop.js, which fetches quadrop.wasm; from a folder the
  // browser fetches nothing, so the script that carries its WebAssembly inside.
  function loadModule() {
    const script = document.createElement('script');
    script.src = fromFile ? 'quadrop-file.js' : 'quadrop.js';
    script.async = true;
    script.onerror = () => {
      const notice = document.getElementById('file-notice');
      notice.textContent = fromFile
        ? 'Brak pliku quadrop-file.js obok tej strony: zbuduj stronę poleceniem „make web” ' +
          'albo otwórz ją przez serwer („make serve”, potem http://127.0.0.1:8000/).'
        : 'Nie udało się wczytać gry: sprawdź połączenie z siecią i odśwież stronę.';
      notice.hidden = false;
      showFetching(false);
      body.classList.add('no-webgl');
      document.getElementById('no-webgl').hidden = true;
    };
    body.appendChild(script);
  }

  // --- Held keys. The keyboard, the on-screen controls and the pads may hold the same arrow at
  // once: the game sees it down while any of them holds it, and up when the last lets go.
  const holders = new Map(); // code -> Set of holders
  function holdKey(holder, code, down) {
    let set = holders.get(code);
    if (!set) holders.set(code, (set = new Set()));
    const before = set.size > 0;
    if (down) set.add(holder);
    else set.delete(holder);
    const after = set.size > 0;
    if (before !== after && ready()) sendKey(code, after, false, false, false);
  }
  // A press that the key poll is sure to see: it lets go only once a turn of the game's loop has
  // run MIN_HOLD_MS after it began (a turn delivers every tick due by then, the polls among them,
  // with the key still down), however short the tap and however late the page's timers.
  const pendingReleases = new Set();
  let lastTurnAt = -Infinity; // when the last turn woken by the timer began
  function holdAtLeast(holder, code) {
    for (const entry of pendingReleases) {
      if (entry.holder === holder && entry.code === code) pendingReleases.delete(entry);
    }
    const since = performance.now();
    holdKey(holder, code, true);
    return () => {
      const entry = { holder, code, since };
      pendingReleases.add(entry);
      // Where no turn comes (a hidden page), the key is let go all the same.
      setTimeout(() => finishRelease(entry), 1000);
      releaseSeen();
    };
  }
  function finishRelease(entry) {
    if (pendingReleases.delete(entry)) holdKey(entry.holder, entry.code, false);
  }
  function releaseSeen() {
    for (const entry of pendingReleases) {
      if (lastTurnAt >= entry.since + MIN_HOLD_MS) finishRelease(entry);
    }
  }

  // --- Size: as large as the room allows, proportions kept. Where a whole number of 2 or more
  // screen pixels per game pixel fits, the largest such, each game pixel a sharp square. Below
  // that the picture fills the room, smoothly scaled, with one exception: a screen whose pixels
  // are large (ratio below 2) with room for less than 1.5 keeps 1 screen pixel per game pixel.
  // Side by side, from 1.5 up the smoothly enlarged panel is a little soft but its small
  // captions read more easily, and the picture takes the room it has; below, the gain in size is
  // small and the softness is not worth it. (Nearest filtering at such a factor draws every
  // second pixel twice: uneven letters and edges, worse than either.) That is for a window; a
  // player who asks for the whole screen wants it filled: there the picture takes the largest
  // size that fits, sharp only where that is a whole factor.
  const touchQuery = matchMedia('(any-pointer: coarse)');
  let touchScreen = navigator.maxTouchPoints > 0 || touchQuery.matches;

  function chooseSize(roomWidth, roomHeight, ratio, filling) {
    const perGamePixel = Math.min((roomWidth * ratio) / canvas.width, (roomHeight * ratio) / canvas.height);
    const whole = Math.floor(perGamePixel + 1e-9);
    let deviceWidth;
    if (!filling && (whole >= 2 || (whole === 1 && ratio < 2 && perGamePixel < 1.5))) {
      deviceWidth = whole * canvas.width;
    } else {
      deviceWidth = Math.max(1, Math.floor(perGamePixel * canvas.width + 1e-6));
    }
    return {
      width: deviceWidth / ratio,
      height: (deviceWidth * canvas.height) / canvas.width / ratio,
      sharp: deviceWidth % canvas.width === 0,
    };
  }

  // The least room the touch controls take beside the picture (they grow into what it leaves).
  function leastOf(element, dimension) {
    return parseFloat(getComputedStyle(element)[dimension]) || 0;
  }
  function fitCanvas() {
    const portrait = window.innerHeight >= window.innerWidth;
    const filling = !!document.fullscreenElement;
    body.classList.toggle('touch', touchScreen);
    body.classList.toggle('portrait', portrait);
    body.classList.toggle('landscape', !portrait);
    body.classList.toggle('fullscreen', filling);
    const ratio = window.devicePixelRatio || 1;
    let roomWidth = window.innerWidth - (frame.offsetWidth - frame.clientWidth);
    let roomHeight = window.innerHeight - (frame.offsetHeight - frame.clientHeight) - titleBar.offsetHeight;
    if (touchScreen && portrait) {
      roomHeight -= padPanel.offsetHeight + Math.max(leastOf(padMove, 'minHeight'), leastOf(padDrop, 'minHeight'));
    }
    if (touchScreen && !portrait) roomWidth -= leastOf(padMove, 'minWidth') + leastOf(padDrop, 'minWidth');
    const size = chooseSize(Math.max(roomWidth, 1), Math.max(roomHeight, 1), ratio, filling);
    canvas.style.width = `${size.width}px`;
    canvas.style.height = `${size.height}px`;
    canvas.classList.toggle('sharp', size.sharp);
    // The picture starts on a whole screen pixel, or every game pixel would straddle two.
    frame.style.transform = '';
    const box = canvas.getBoundingClientRect();
    const dx = (Math.round(box.left * ratio) - box.left * ratio) / ratio;
    const dy = (Math.round(box.top * ratio) - box.top * ratio) / ratio;
    if (Math.abs(dx) > 1e-3 || Math.abs(dy) > 1e-3) frame.style.transform = `translate(${dx}px, ${dy}px)`;
  }
  window.addEventListener('resize', fitCanvas);
  window.visualViewport?.addEventListener('resize', fitCanvas);
  // Zoom changes the ratio; not every browser tells with a resize.
  (function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener?.('change', function changed() {
      query.removeEventListener('change', changed);
      fitCanvas();
      watchRatio();
    });
  })();
  touchQuery.addEventListener?.('change', () => {
    touchScreen = navigator.maxTouchPoints > 0 || touchQuery.matches;
    fitCanvas();
  });

  // --- Fullscreen: the title bar's button and F11 fill the screen with the page.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen?.().catch(() => {});
  }
  if (document.fullscreenEnabled) fullscreenButton.hidden = false;
  fullscreenButton.addEventListener('click', toggleFullscreen);
  document.addEventListener('fullscreenchange', () => {
    fullscreenButton.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
    fitCanvas();
  });

  // --- Keys: held-key state goes to the game; keys the game uses do not scroll the page.
  // Hands a key to the game; true when the game takes it.
  function sendKey(code, down, repeat, shift, alt) {
    return Module.ccall('quadrop_key', 'number',
      ['string', 'number', 'number', 'number', 'number'],
      [code, down ? 1 : 0, repeat ? 1 : 0, shift ? 1 : 0, alt ? 1 : 0]) !== 0;
  }
  function onKey(event, down) {
    if (down && event.code === 'F11' && document.fullscreenEnabled) {
      event.preventDefault();
      toggleFullscreen();
      return;
    }
    if (!ready()) return;
    // The title bar's buttons have their own keys; so have the on-screen buttons, pressed by the
    // keyboard with Enter or Space.
    if (down && titleBar.contains(event.target)) return;
    if (down && event.target.closest?.('.pad') && ['Enter', 'NumpadEnter', 'Space'].includes(event.code)) return;
    // The browser's own shortcuts stay the browser's; a key let go always reaches the game.
    if (down && (event.ctrlKey || event.metaKey)) return;
    const code = event.code;
    // Esc answers the close question; with none open, it takes the keyboard to the title bar,
    // whose buttons Tab then reaches (in the canvas Tab moves between the game's buttons).
    if (down && code === 'Escape' && panelState(PANEL_STATE.questionOpen) === 0) {
      event.preventDefault();
      closeButton.focus();
      return;
    }
    if (ARROWS.includes(code)) {
      event.preventDefault();
      // A key let go that was pressed before the game could hear it (or with Ctrl) still reaches
      // it, unless something else holds the arrow.
      if (!down && !holders.get(code)?.has('keyboard')) {
        if (!holders.get(code)?.size) sendKey(code, false, false, false, false);
        return;
      }
      holdKey('keyboard', code, down);
      return;
    }
    // Alt+letter is the game's accelerator, not the browser's menu; Tab moves the focus between
    // the game's buttons, as in the game's window, and does not leave the canvas.
    if (sendKey(code, down, event.repeat, event.shiftKey, event.altKey)) event.preventDefault();
  }
  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));

  // --- Pointer: positions in canvas pixels, whatever size the canvas is shown at.
  function pointer(type, event) {
    if (!ready()) return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    Module.ccall('quadrop_pointer', null, ['string', 'number', 'number'], [type, x, y]);
  }
  // The mouse events a browser makes up after a touch are not the mouse's: touches come as
  // pointer events below.
  let lastTouchAt = -Infinity;
  function fromTouch(event) {
    return event.sourceCapabilities?.firesTouchEvents || performance.now() - lastTouchAt < 1000;
  }
  canvas.addEventListener('mousemove', (event) => {
    if (!fromTouch(event)) pointer(POINTER.move, event);
  });
  canvas.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || fromTouch(event)) return;
    // While the question is open the focus stays in its dialog.
    if (!questionShown()) canvas.focus();
    event.preventDefault();
    pointer(POINTER.down, event);
  });
  // Up anywhere: a press on a button that ends outside it must still be let go.
  window.addEventListener('mouseup', (event) => {
    if (event.button === 0 && !fromTouch(event)) pointer(POINTER.up, event);
  });
  canvas.addEventListener('mouseleave', (event) => {
    if (!fromTouch(event)) pointer(POINTER.leave, event);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- Touch on the canvas: one finger is the mouse's left button (START, PAUZA and the link are
  // tapped). During the intro a tap also skips it, as an arrow key does.
  let canvasFinger = null;
  let releaseIntroSkip = null;
  function touchLike(event) {
    return event.pointerType === 'touch' || event.pointerType === 'pen';
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (!touchLike(event)) return;
    lastTouchAt = performance.now();
    showTouchControls();
    event.preventDefault();
    if (canvasFinger !== null || !ready()) return;
    canvasFinger = event.pointerId;
    if (!questionShown()) canvas.focus({ preventScroll: true });
    pointer(POINTER.move, event);
    pointer(POINTER.down, event);
    if (Module._quadrop_intro_ms() < 0 && releaseIntroSkip === null) {
      releaseIntroSkip = holdAtLeast('tap', 'ArrowUp');
    }
  });
  function canvasFingerUp(event, lifted) {
    if (event.pointerId !== canvasFinger) return;
    lastTouchAt = performance.now();
    canvasFinger = null;
    if (lifted) pointer(POINTER.up, event);
    // The finger is gone: nothing is under the pointer any more.
    pointer(POINTER.leave, event);
    if (releaseIntroSkip) {
      releaseIntroSkip();
      releaseIntroSkip = null;
    }
  }
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId === canvasFinger) pointer(POINTER.move, event);
  });
  canvas.addEventListener('pointerup', (event) => canvasFingerUp(event, true));
  canvas.addEventListener('pointercancel', (event) => canvasFingerUp(event, false));

  // --- The on-screen controls: each arrow holds its key while any finger is on it; START and
  // PAUZA click the panel's own buttons.
  function showTouchControls() {
    if (touchScreen) return;
    touchScreen = true;
    fitCanvas();
  }
  for (const button of document.querySelectorAll('.pad button[data-key]')) {
    const code = button.dataset.key;
    const fingers = new Set();
    let release = null;
    // A pointer pressed the button since its last click: that click is the pointer's own, whose
    // press the pointer's events have already made, however long it was held.
    let pointerPressed = false;
    const press = () => {
      button.classList.add('held');
      if (release === null) release = holdAtLeast(button, code);
    };
    const letGo = () => {
      button.classList.remove('held');
      if (release !== null) release();
      release = null;
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (touchLike(event)) lastTouchAt = performance.now();
      pointerPressed = true;
      if (!ready()) return;
      fingers.add(event.pointerId);
      press();
      // A mouse's press too stays the button's until it is let go, wherever it is let go.
      try {
        button.setPointerCapture(event.pointerId);
      } catch {
        // a pointer the browser no longer knows: nothing to capture
      }
    });
    const lifted = (event) => {
      if (!fingers.delete(event.pointerId)) return;
      if (touchLike(event)) lastTouchAt = performance.now();
      if (fingers.size === 0) letGo();
    };
    button.addEventListener('pointerup', lifted);
    button.addEventListener('pointercancel', lifted);
    button.addEventListener('lostpointercapture', lifted);
    // The keyboard and screen readers press a button with a click and no pointer: a short press.
    button.addEventListener('click', (event) => {
      const fromPointer = pointerPressed && event.detail > 0;
      pointerPressed = false;
      if (fromPointer || !ready() || fingers.size) return;
      press();
      letGo();
    });
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  for (const button of padPanel.querySelectorAll('button')) {
    const which = PANEL_BUTTON[button.dataset.panel];
    button.addEventListener('click', () => {
      if (ready() && !replaying) Module._quadrop_click_panel_button(which);
    });
    // The keyboard stays where it was, in the canvas.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  document.addEventListener('contextmenu', (event) => {
    if (touchScreen) event.preventDefault();
  });

  // --- Game pads: the D-pad and the left stick are the arrows, Start clicks START and Back
  // (Select) clicks PAUZA. Read before every turn of the loop, once a pad has shown itself.
  let padsSeen = false;
  const padButtonsBefore = new Map(); // pad index -> { start, back }
  window.addEventListener('gamepadconnected', () => {
    padsSeen = true;
  });
  window.addEventListener('gamepaddisconnected', (event) => {
    if (event.gamepad) padButtonsBefore.delete(event.gamepad.index);
  });
  function readPads() {
    if (!padsSeen || !navigator.getGamepads || !ready()) return;
    let pads;
    try {
      pads = navigator.getGamepads();
    } catch {
      return;
    }
    const held = new Set();
    for (const pad of pads) {
      if (!pad || pad.connected === false) continue;
      const standard = pad.mapping === 'standard';
      const pressed = (i) => standard && !!pad.buttons[i]?.pressed;
      const x = pad.axes[0] || 0;
      const y = pad.axes[1] || 0;
      if (pressed(PAD.left) || x <= -STICK_THRESHOLD) held.add('ArrowLeft');
      if (pressed(PAD.right) || x >= STICK_THRESHOLD) held.add('ArrowRight');
      if (pressed(PAD.up) || y <= -STICK_THRESHOLD) held.add('ArrowUp');
      if (pressed(PAD.down) || y >= STICK_THRESHOLD) held.add('ArrowDown');
      const now = { start: pressed(PAD.start), back: pressed(PAD.back) };
      const before = padButtonsBefore.get(pad.index) || { start: false, back: false };
      padButtonsBefore.set(pad.index, now);
      if (now.start && !before.start) Module._quadrop_click_panel_button(PANEL_BUTTON.start);
      if (now.back && !before.back) Module._quadrop_click_panel_button(PANEL_BUTTON.pause);
    }
    for (const code of ARROWS) holdKey('pad', code, held.has(code));
  }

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
  window.addEventListener('blur', () => {
    // Keys let go meanwhile reach another window: what the keyboard held is let go here.
    for (const code of ARROWS) holdKey('keyboard', code, false);
    focusChanged();
  });
  document.addEventListener('visibilitychange', visibilityChanged);
  Module.onRuntimeInitialized = () => {
    canvas.focus();
  };
  // main() has run: the game has its first state.
  Module.postRun = [() => {
    if (document.visibilityState !== 'visible') visibilityChanged();
    focusChanged();
    if (replayAddress !== null) replayFromAddress();
    else if (replayAsked === null) saveButton.hidden = false;
    moduleReady();
  }];

  // --- Closing: the game asks its question over the canvas, then ends. While the question is
  // open the page has it too, as a dialog with the focus (its answers big buttons on a touch
  // screen): Enter answers the focused answer (Yes at first), Esc answers No, Tab and the arrows
  // move between the two, and the focus goes back where it was once the question is answered.
  const question = document.getElementById('question');
  const answerYes = document.getElementById('answer-yes');
  const answerNo = document.getElementById('answer-no');
  let focusBeforeQuestion = null;
  closeButton.addEventListener('click', () => {
    if (!ready()) return;
    Module._quadrop_close_requested();
    followQuestion();
  });
  function questionShown() {
    return !question.hidden;
  }
  // Shows the dialog while the game's question is open, and hides it once it is not.
  function followQuestion() {
    const open = ready() && !replaying && panelState(PANEL_STATE.questionOpen) === 1;
    if (open === questionShown()) return;
    if (open) {
      focusBeforeQuestion = document.activeElement;
      question.hidden = false;
      answerYes.focus({ preventScroll: true });
      return;
    }
    const hadFocus = question.contains(document.activeElement);
    question.hidden = true;
    const back = focusBeforeQuestion;
    focusBeforeQuestion = null;
    if (!hadFocus) return;
    if (back && back !== body && back.isConnected && !back.disabled) back.focus({ preventScroll: true });
    else document.activeElement?.blur();
  }
  function answer(which) {
    if (!ready() || replaying) return;
    Module._quadrop_answer(which);
    followQuestion();
  }
  answerYes.addEventListener('click', () => answer(ANSWER.yes));
  answerNo.addEventListener('click', () => answer(ANSWER.no));
  question.addEventListener('keydown', (event) => {
    const code = event.code;
    // The browser's own shortcuts stay the browser's.
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (code === 'Space') {
      // The focused answer's own click answers when Space is let go; the game hears nothing.
      event.stopPropagation();
      return;
    }
    const onNo = document.activeElement === answerNo;
    if (code === 'Escape' || code === 'Enter' || code === 'NumpadEnter') {
      // A key held since it opened the question (Enter on ✕) answers nothing by its repeats.
      if (!event.repeat) answer(code === 'Escape' || onNo ? ANSWER.no : ANSWER.yes);
    } else if (code === 'Tab' || ARROWS.includes(code)) {
      (onNo ? answerYes : answerNo).focus({ preventScroll: true });
      // The game moves the focus it draws between its answers the same way.
      if (ready()) {
        sendKey('Tab', true, false, false, false);
        sendKey('Tab', false, false, false, false);
      }
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  });
  // Starting again is a game of one's own: a recording asked for by the address is not asked again.
  document.getElementById('again').addEventListener('click', () => {
    const address = new URL(location.href);
    if (!address.searchParams.has('replay')) {
      location.reload();
      return;
    }
    address.searchParams.delete('replay');
    location.assign(address.href);
  });

  // --- Recordings. The game is kept as a script as it goes, in the page's memory only: the
  // player saves it when asked. A script played takes the game's place until it ends; the keys,
  // the touch controls and the pads reach nothing meanwhile.
  const saveButton = document.getElementById('save-recording');
  const openButton = document.getElementById('open-recording');
  const recordingFile = document.getElementById('recording-file');
  let replaying = false;

  function recording() {
    if (!Module.calledRun || replaying) return null;
    return Module.UTF8ToString(Module._quadrop_recording());
  }
  // The moment of a save in local time, as a name has it: "2024-03-05-070809". Two saves of one
  // game a second apart are two files.
  function localMoment() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const date = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    return `${date}-${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
  }
  saveButton.addEventListener('click', () => {
    const text = recording();
    if (!text) return;
    const seed = /^seed (\d+)$/m.exec(text)?.[1] ?? 'bez-ziarna';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = `quadrop-${localMoment()}-${seed}.sim`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  });

  // A script to play is someone else's: it is refused, in one line on the page, when it is longer
  // than the module plays (which the module says) or the page has no memory for it, and a refused
  // script starts nothing in its place. The latest script asked for wins.
  let moduleReady;
  const whenModuleReady = new Promise((resolve) => {
    moduleReady = resolve;
  });
  let latestAsked = 0;
  function longestScript() {
    return Module._quadrop_longest_script();
  }
  function tooLarge() {
    const longest = longestScript();
    const MiB = 1024 * 1024;
    const bound = longest % MiB === 0 ? `${longest / MiB} MiB` : `${longest} B`;
    return `Nagranie jest większe niż ${bound}, najwięcej, ile gra odtwarza.`;
  }
  // Runs `read` (which resolves to the script's bytes, or rejects with the line to show) once the
  // module is ready, and plays what it reads unless a later script was asked for meanwhile.
  function playWhenRead(read) {
    const asked = ++latestAsked;
    whenModuleReady
      .then(read)
      .then((bytes) => {
        if (asked === latestAsked) replay(bytes);
      }, (error) => {
        if (asked === latestAsked) failReplay(error instanceof Error ? shown(error.message) : error);
      });
  }

  function replay(bytes) {
    if (!Module.calledRun || body.classList.contains('ended') || body.classList.contains('no-webgl')) return;
    if (bytes.length > longestScript()) {
      failReplay(tooLarge());
      return;
    }
    for (const code of ARROWS) holdKey('keyboard', code, false);
    // Nothing is written into the module's memory but what it has given for the purpose.
    const copy = Module._malloc(Math.max(1, bytes.length));
    if (!copy) {
      failReplay('Nagranie jest za duże dla tej strony: zabrakło pamięci, by je odtworzyć.');
      return;
    }
    replaying = true;
    turns = 0;
    longestTurnMs = 0;
    body.classList.add('replaying');
    showFetching(false);
    document.getElementById('replay-note').hidden = false;
    saveButton.hidden = true;
    let taken;
    try {
      Module.HEAPU8.set(bytes, copy);
      taken = Module._quadrop_replay(copy, bytes.length);
      Module._free(copy);
    } catch (error) {
      failReplay(`Odtwarzanie nagrania przerwał błąd strony: ${shown(error?.message ?? error)}`);
      return;
    }
    if (!taken) {
      failReplay('Nagranie jest za duże dla tej strony: zabrakło pamięci, by je odtworzyć.');
      return;
    }
    canvas.focus();
  }
  // "Pobieranie nagrania…" in place of the canvas while the script at ?replay= is on its way.
  function showFetching(on) {
    if (body.classList.contains('fetching') === on) return;
    body.classList.toggle('fetching', on);
    document.getElementById('replay-status').hidden = !on;
    if (!on) fitCanvas();
  }
  // The page gives up on a script in one line, shown where a replay's end is: the game in
  // progress, if any, ends with it, and nothing else starts.
  function failReplay(line) {
    stopped = true;
    showFetching(false);
    document.getElementById('ended-text').textContent = line;
    document.getElementById('replay-error').hidden = true;
    body.classList.add('ended');
    closeButton.disabled = true;
    document.getElementById('again').focus();
  }
  function showReplayEnd() {
    if (stopped) return;
    const error = replayText(1);
    document.getElementById('ended-text').textContent = error
      ? 'Odtwarzanie nagrania przerwał błąd:'
      : 'Nagranie zostało odtworzone do końca.';
    const shownError = document.getElementById('replay-error');
    shownError.textContent = error;
    shownError.hidden = !error;
  }
  function replayText(what) {
    try {
      return Module.UTF8ToString(Module._quadrop_replay_text(what));
    } catch {
      return '';
    }
  }
  function replayFile(file) {
    playWhenRead(async () => {
      // Refused by its size before a byte of it is read.
      if (file.size > longestScript()) throw tooLarge();
      try {
        return new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        throw `Nie udało się odczytać pliku ${shown(file.name)}: ${shown(error.message)}.`;
      }
    });
  }

  // The script at ?replay=, fetched once the module is ready and says how long a script may be:
  // read as it comes and given up on past that length, or when nothing has come for a while. No
  // redirect is followed: where an address of this site leads elsewhere, the page would play what
  // it found there under this site's name.
  const STALLED_MS = 30000;
  async function fetchScript(address) {
    const longest = longestScript();
    const stop = new AbortController();
    let stalled = null;
    const progress = () => {
      clearTimeout(stalled);
      stalled = setTimeout(() => stop.abort(), STALLED_MS);
    };
    const failed = (error) => (stop.signal.aborted
      ? `Pobieranie nagrania ${shownAddress(address)} ustało: przez ${STALLED_MS / 1000} s nie nadszedł ani bajt.`
      : `Nie udało się pobrać nagrania ${shownAddress(address)}: ${shown(error.message)}.`);
    progress();
    try {
      let response;
      try {
        response = await fetch(address, {
          mode: 'same-origin',
          redirect: 'manual',
          credentials: 'same-origin',
          signal: stop.signal,
        });
      } catch (error) {
        throw failed(error);
      }
      if (response.type === 'opaqueredirect' || new URL(response.url).origin !== location.origin) {
        throw `Adres ${shownAddress(address)} przekierowuje gdzie indziej: strona odtwarza tylko ` +
          'nagrania z własnej witryny, spod adresu podanego wprost.';
      }
      if (!response.ok) {
        throw `Nie udało się pobrać nagrania ${shownAddress(address)}: ${response.status} ${shown(response.statusText)}.`;
      }
      const length = response.headers.get('Content-Length');
      if (length !== null && !response.headers.get('Content-Encoding') && Number(length) > longest) {
        throw tooLarge();
      }
      const reader = response.body.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        let part;
        try {
          part = await reader.read();
        } catch (error) {
          throw failed(error);
        }
        if (part.done) break;
        progress();
        size += part.value.length;
        if (size > longest) throw tooLarge();
        parts.push(part.value);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return bytes;
    } finally {
      clearTimeout(stalled);
      // Whatever is still coming is not wanted.
      stop.abort();
    }
  }
  function replayFromAddress() {
    if (body.classList.contains('no-webgl')) {
      showFetching(false);
      return;
    }
    playWhenRead(() => fetchScript(replayAddress));
  }
  openButton.addEventListener('click', () => recordingFile.click());
  recordingFile.addEventListener('change', () => {
    if (recordingFile.files.length) replayFile(recordingFile.files[0]);
    recordingFile.value = '';
  });
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer?.types.includes('Files')) return;
    event.preventDefault();
    body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) body.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    body.classList.remove('dropping');
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    replayFile(file);
  });
  window.quadropRecording = recording;
  // What the script played so far printed, as the simulator prints it; null while none is played.
  window.quadropReplayOutput = function () {
    return replaying ? replayText(0) : null;
  };
  window.quadropReplayErrors = function () {
    return replaying ? replayText(1) : null;
  };

  // --- For screen readers: what happens in the game, when it happens: a new game, rows cleared
  // (with the points they brought) and a new level, a pause and the game going on, the end with
  // its counters, the close question with its answers. A piece locked, which scores a little
  // every few seconds, is not news.
  let seen = { level: -1, lines: -1, points: -1, gameOver: -1, paused: -1, questionOpen: -1 };
  // The question was answered: the game is on its way out, pausing and resuming as it goes.
  let closing = false;
  // "1 linię", "2 linie", "5 linii": a count with its noun as Polish has it after a verb.
  function counted(count, [one, few, many]) {
    const units = count % 10;
    const tens = count % 100;
    const noun = count === 1 ? one : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many;
    return `${count} ${noun}`;
  }
  function announceEvents() {
    if (!Module._quadrop_panel_state) return;
    const now = {};
    for (const what of Object.keys(seen)) now[what] = panelState(PANEL_STATE[what]);
    const before = seen;
    seen = now;
    if (before.questionOpen === 1 && now.questionOpen !== 1) closing = true;
    const news = [];
    const counters = `Poziom ${now.level}, linie ${now.lines}, punkty ${now.points}.`;
    if (now.level < 0) {
      // The intro, or the game's end: no counters to speak of.
    } else if (before.level < 0 || now.lines < before.lines || now.points < before.points) {
      news.push(`Nowa gra. Poziom ${now.level}.`);
    } else {
      if (now.lines > before.lines) {
        const rows = counted(now.lines - before.lines, ['linię', 'linie', 'linii']);
        const points = counted(now.points - before.points, ['punkt', 'punkty', 'punktów']);
        news.push(`Usunięto ${rows} za ${points}.`);
      }
      if (now.level > before.level) news.push(`Nowy poziom: ${now.level}.`);
      if (now.lines > before.lines) news.push(counters);
      // The question pauses the game while it is open: it is news enough itself.
      const asking = now.questionOpen === 1 || before.questionOpen === 1 || closing;
      if (now.paused !== before.paused && !asking) news.push(now.paused ? 'Pauza.' : 'Gra wznowiona.');
      if (now.gameOver === 1 && before.gameOver !== 1) news.push(`Koniec gry. ${counters}`);
    }
    if (now.questionOpen === 1 && before.questionOpen !== 1) {
      const asked = document.getElementById('question-text').textContent;
      news.push(`${asked} Do wyboru: Tak (Enter) albo Nie (Esc).`);
    }
    if (news.length) announcer.textContent = news.join(' ');
  }

  // --- Offline, and the newest build for a returning player (offline.js).
  const siteKeeper = fromFile ? null : createSiteKeeper(() => panelState(PANEL_STATE.playing) === 1);

  function afterTurn() {
    if (pendingReleases.size) releaseSeen();
    followQuestion();
    announceEvents();
    if (siteKeeper !== null) {
      if (Module._quadrop_intro_ms() >= 0 || Module._quadrop_ended()) siteKeeper.keep();
      siteKeeper.afterTurn();
    }
  }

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
      introTicks: known(Module._quadrop_intro_ticks()),
      firstFrameMs: firstFrameAt === null ? null : firstFrameAt - loaded,
      tickLatenessP50Ms: known(Module._quadrop_tick_lateness_ms(50)),
      tickLatenessP99Ms: known(Module._quadrop_tick_lateness_ms(99)),
      frames: Module._quadrop_frames(),
      ended: Module._quadrop_ended() !== 0,
      // The turns woken by the page's timers since the page or the script played began, and the
      // longest of them.
      turns,
      longestTurnMs,
    };
  };

  // The manifest makes the page an app to install; a page opened from a folder cannot be one.
  if (!fromFile) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }

  fitCanvas();
  // A refused ?replay= is said at once, and neither the script nor a game is played.
  if (replayAsked?.refused) {
    failReplay(replayAsked.refused);
  } else {
    if (replayAddress !== null) showFetching(true);
    loadModule();
  }
})();
