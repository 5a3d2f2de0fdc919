// The game's module as the page sees it (quadrop.js, or quadrop-file.js from a folder): what the
// page hands it before it loads, and what it adds once loaded. Only bridge.js reaches it.

// What the page gives the module: its canvas, its command line and its callbacks.
export interface QuadropModuleSettings {
  canvas: HTMLCanvasElement;
  arguments: string[];
  // The next turn of the game's loop, at a moment of performance.now(); null: none is due.
  quadropWakeAt(ms: number | null): void;
  quadropOpenLink(url: string): void;
  quadropSetHandCursor(onLink: number): void;
  quadropEnded(): void;
  quadropNoWebGL(): void;
  print(text: string): void;
  printErr(text: string): void;
  onRuntimeInitialized(): void;
  // Run once main() has run: the game has its first state.
  postRun: Array<() => void>;
}

// What the module adds: its exports (numbers in, numbers out; negative numbers: not yet known)
// and emscripten's own helpers.
export interface QuadropModuleExports {
  calledRun: boolean;
  ccall(name: 'quadrop_key', returns: 'number',
        types: ['string', 'number', 'number', 'number', 'number'],
        args: [string, number, number, number, number]): number;
  ccall(name: 'quadrop_pointer', returns: null, types: ['string', 'number', 'number'],
        args: [string, number, number]): void;
  ccall(name: 'quadrop_key_role', returns: 'number', types: ['string'], args: [string]): number;
  ccall(name: 'quadrop_touch_arrow', returns: null, types: ['string', 'number'],
        args: [string, number]): void;
  _quadrop_turn(): void;
  // What a key is to the page (a C string: "arrow", "fullscreen", "escape", "enter", "space",
  // "tab", "game" or "none"); its argument a C string of the KeyboardEvent's code.
  _quadrop_key_role(code: number): number;
  // Every number the page hands over or reads back, by name: JSON (a C string).
  _quadrop_protocol(): number;
  _quadrop_tab(): void;
  // A game pad's reading: bit i of `pressed` for the standard layout's button i, the left stick.
  _quadrop_pad(pad: number, pressed: number, x: number, y: number): void;
  _quadrop_click_panel_button(button: number): void;
  _quadrop_answer(answer: number): void;
  _quadrop_panel_state(what: number): number;
  _quadrop_focus(hasFocus: number): void;
  _quadrop_visibility(hidden: number): void;
  _quadrop_close_requested(): void;
  _quadrop_intro_ms(): number;
  _quadrop_intro_ticks(): number;
  _quadrop_first_frame_at(): number;
  _quadrop_tick_lateness_ms(percent: number): number;
  _quadrop_frames(): number;
  _quadrop_ended(): number;
  // The game so far as a script: a C string.
  _quadrop_recording(): number;
  _quadrop_longest_script(): number;
  // Plays a script in place of the game; 0 when the module had no memory for it.
  _quadrop_replay(bytes: number, size: number): number;
  // 0: what the script printed, 1: the error that ended it (C strings).
  _quadrop_replay_text(what: number): number;
  // Moves the script played: a request of the protocol's replayRequest, with its number.
  _quadrop_replay_watch(request: number, value: number): void;
  // Where the script played stands, by the protocol's replayState; -1 when none is played.
  _quadrop_replay_state(what: number): number;
  // The script played, outlined: JSON (a C string), empty when none is played.
  _quadrop_replay_outline(): number;
  _malloc(size: number): number;
  _free(pointer: number): void;
  HEAPU8: Uint8Array;
  UTF8ToString(pointer: number): string;
}

export type QuadropModule = QuadropModuleSettings & Partial<QuadropModuleExports>;
