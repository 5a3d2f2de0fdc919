// What the page's other scripts leave for it, and what it leaves for tests and the benchmark.
import type { QuadropModule } from './module';

declare global {
  // wake.js, which the clear page shares: wakes `callback` at a moment of performance.now().
  function createWaker(callback: () => void): (ms: number | null) => void;

  interface Window {
    Module: QuadropModule;
    quadropStats(): object | null;
    quadropRecording(): string | null;
    quadropReplayOutput(): string | null;
    quadropReplayErrors(): string | null;
    quadropReplay: {
      open(text: string): void;
      play(): void;
      pause(): void;
      seek(ms: number): void;
      speed(factor: number): void;
      step(ticks?: number): void;
      state(): {
        at: number;
        length: number;
        playing: boolean;
        speed: number;
        ended: boolean;
        error: string | null;
        seeking: boolean;
      } | null;
    };
    quadropShareLink(): Promise<string | null>;
  }

  // Chromium's word on whether a mouse event was made up after a touch.
  interface UIEvent {
    readonly sourceCapabilities?: { readonly firesTouchEvents: boolean } | null;
  }
}
