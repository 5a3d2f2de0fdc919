// Closing: the game asks its question over the canvas, then ends. While the question is open the
// page has it too, as a dialog with the focus (its answers big buttons on a touch screen): Enter
// answers the focused answer (Yes at first), Esc answers No, Tab and the arrows move between the
// two, and the focus goes back where it was once the question is answered.
import { answerQuestion, keyRole, panelState, pressTab, ready, requestClose } from './bridge.js';
import { byId } from './dom.js';
import { replaying } from './replay.js';

/** @type {Element | null} */
let focusBeforeQuestion = null;

export function questionShown() {
  return !byId('question', HTMLElement).hidden;
}

// Shows the dialog while the game's question is open, and hides it once it is not.
export function followQuestion() {
  const question = byId('question', HTMLElement);
  const open = ready() && !replaying() && panelState('questionOpen') === 1;
  if (open === questionShown()) return;
  if (open) {
    focusBeforeQuestion = document.activeElement;
    question.hidden = false;
    byId('answer-yes', HTMLButtonElement).focus({ preventScroll: true });
    return;
  }
  const hadFocus = question.contains(document.activeElement);
  question.hidden = true;
  const back = focusBeforeQuestion;
  focusBeforeQuestion = null;
  if (!hadFocus) return;
  const canGoBack = back instanceof HTMLElement && back !== document.body && back.isConnected && !back.matches(':disabled');
  if (canGoBack) back.focus({ preventScroll: true });
  else if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
}

/** @param {'yes' | 'no'} which */
function answer(which) {
  if (!ready() || replaying()) return;
  answerQuestion(which);
  followQuestion();
}

/** @param {KeyboardEvent} event */
function onQuestionKey(event) {
  const answerYes = byId('answer-yes', HTMLButtonElement);
  const answerNo = byId('answer-no', HTMLButtonElement);
  const role = keyRole(event.code);
  // The browser's own shortcuts stay the browser's.
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  if (role === 'space') {
    // The focused answer's own click answers when Space is let go; the game hears nothing.
    event.stopPropagation();
    return;
  }
  const onNo = document.activeElement === answerNo;
  if (role === 'escape' || role === 'enter') {
    // A key held since it opened the question (Enter on ✕) answers nothing by its repeats.
    if (!event.repeat) answer(role === 'escape' || onNo ? 'no' : 'yes');
  } else if (role === 'tab' || role === 'arrow') {
    (onNo ? answerYes : answerNo).focus({ preventScroll: true });
    // The game moves the focus it draws between its answers the same way.
    if (ready()) pressTab();
  } else {
    return;
  }
  event.preventDefault();
  event.stopPropagation();
}

export function setUpClosing() {
  byId('close', HTMLButtonElement).addEventListener('click', () => {
    if (!ready()) return;
    requestClose();
    followQuestion();
  });
  byId('answer-yes', HTMLButtonElement).addEventListener('click', () => answer('yes'));
  byId('answer-no', HTMLButtonElement).addEventListener('click', () => answer('no'));
  byId('question', HTMLElement).addEventListener('keydown', onQuestionKey);
  byId('again', HTMLButtonElement).addEventListener('click', startOwnGame);
}

// Starting again is a game of one's own: a recording asked for by the address (?replay=, a
// link's #r=) is not asked again.
export function startOwnGame() {
  const address = new URL(location.href);
  if (!address.searchParams.has('replay') && !address.hash) {
    location.reload();
    return;
  }
  address.searchParams.delete('replay');
  address.hash = '';
  // Without its fragment the address is another page's, loaded anew (not a move within this one).
  location.assign(address.href);
}
