// The page around the game's canvas, wired together. It loads the game module (bridge.js),
// passes it the keys, the pointer, touches on the on-screen controls, game pads, the focus and
// the close request; it shows the canvas as large as the window allows, opens links in a new tab,
// tells screen readers what happens in the game, keeps the site for offline visits, and says so
// when the game has ended. It saves the game as a script when asked, or shares it as a link, and
// plays a script (?replay=URL, a link's #r=, a file dropped on the page or opened through "Odtwórz
// nagranie") as the game window's --replay does, watched with the viewer's bar. Built into one
// classic script, page.js, with web/bundle-page.
import { loadModule, panelState, startModule } from './bridge.js';
import { setUpClosing } from './closing.js';
import { byId } from './dom.js';
import { gameHasEnded, moduleNotLoaded, noWebGL } from './ending.js';
import { setUpFigures } from './figures.js';
import { setUpFocus, tellGameStarted } from './focus.js';
import { setUpFullscreen } from './fullscreen.js';
import { watchPads } from './game_pads.js';
import { setUpKeys } from './keys.js';
import { openLink, setHandCursor } from './links.js';
import { createTurn } from './loop.js';
import { createSiteKeeper, offerInstalling } from './offline.js';
import { replayArgument, seedArguments } from './page_address.js';
import { setUpPointer } from './pointer.js';
import { offerSaving, setUpRecordings } from './recordings.js';
import { failReplay, replayFromAddress, replayFromLink, scriptsMayPlay, setUpReplay, showFetching } from './replay.js';
import { setUpReplayApi } from './replay_api.js';
import { recordingOfFragment } from './share_link.js';
import { setUpSharing } from './sharing.js';
import { fitCanvas, setUpSizing } from './sizing.js';
import { setUpTouchPad } from './touch_pad.js';
import { setUpViewer } from './viewer.js';

const page = new URL(location.href);
const fromFile = page.protocol === 'file:';
// A link's recording (#r=) is played in place of any ?replay=.
const linked = recordingOfFragment(page.hash);
const replayAsked = linked !== null ? null : replayArgument(page);
const replayAddress = replayAsked !== null && 'address' in replayAsked ? replayAsked.address : null;
const canvas = byId('canvas', HTMLCanvasElement);

setUpSizing();
setUpFullscreen();
setUpKeys();
setUpPointer();
setUpTouchPad();
watchPads();
setUpFocus();
setUpClosing();
setUpRecordings();
setUpReplay();
setUpFigures();
setUpViewer();
setUpReplayApi();
setUpSharing();
// A link's recording given to the page as it is (pasted into its address) plays in place of the game.
window.addEventListener('hashchange', () => {
  const encoded = recordingOfFragment(location.hash);
  if (encoded !== null) replayFromLink(encoded);
});

const siteKeeper = fromFile ? null : createSiteKeeper(() => panelState('playing') === 1);
startModule({
  canvas,
  arguments: seedArguments(page).concat(replayAsked === null && linked === null ? [] : ['--replay']),
  quadropWakeAt: createWaker(createTurn(siteKeeper)),
  quadropOpenLink: openLink,
  quadropSetHandCursor: setHandCursor,
  quadropEnded: gameHasEnded,
  quadropNoWebGL: noWebGL,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  onRuntimeInitialized: () => canvas.focus(),
  // main() has run: the game has its first state.
  postRun: [() => {
    tellGameStarted();
    if (linked !== null) replayFromLink(linked);
    else if (replayAddress !== null) replayFromAddress(replayAddress);
    else if (replayAsked === null) offerSaving();
    scriptsMayPlay();
  }],
});
if (!fromFile) offerInstalling();

fitCanvas();
// A refused ?replay= is said at once, and neither the script nor a game is played.
if (replayAsked !== null && 'refused' in replayAsked) {
  failReplay(replayAsked.refused);
} else {
  if (replayAddress !== null) showFetching(true);
  loadModule(fromFile, () => moduleNotLoaded(fromFile));
}
