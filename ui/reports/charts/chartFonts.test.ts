import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

type Load = (font: string) => Promise<unknown[]>;

const face = {};
const never = () => new Promise<unknown[]>(() => {});

// The module keeps its settled promise for the run: a fresh copy for each case.
async function readyWith(load: Load) {
  vi.stubGlobal('document', { fonts: { load: vi.fn(load) } });
  const fonts = await import('./chartFonts');
  const ready = fonts.chartFontsReady();
  await vi.advanceTimersByTimeAsync(fonts.chartFontLimitMs);
  return { ready: await ready, load: (document.fonts.load as ReturnType<typeof vi.fn>), again: fonts.chartFontsReady() };
}

describe('chartFontsReady', () => {
  let warn: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    vi.resetModules();
    vi.useFakeTimers();
    warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    warn.mockRestore();
  });

  it('loads both weights of the family once per run', async () => {
    const { ready, load, again } = await readyWith(async () => [face]);
    expect(ready).toBe(true);
    expect(load.mock.calls.map(([font]) => font)).toEqual(['400 12px "Kestrova Roboto"', '700 12px "Kestrova Roboto"']);
    expect(await again).toBe(true);
    expect(load).toHaveBeenCalledTimes(2);
    expect(warn).not.toHaveBeenCalled();
  });

  it.each<[string, Load]>([
    ['a weight is not declared', async (font) => (font.startsWith('700') ? [] : [face])],
    ['a file fails to load', async (font) => (font.startsWith('400') ? Promise.reject(new Error('network')) : [face])],
    ['a file never arrives', never],
  ])('gives up for the system fonts when %s', async (_, load) => {
    const { ready } = await readyWith(load);
    expect(ready).toBe(false);
    expect(warn).toHaveBeenCalledTimes(1);
  });
});

describe('captureFontCss', () => {
  it('declares both weights with the files inline, whole when they cannot be cut', async () => {
    const { captureFontCss } = await import('./chartFonts');
    const bytes = (text: string) => Uint8Array.from(text, (char) => char.charCodeAt(0));
    const css = captureFontCss({ normal: bytes('not a font'), bold: bytes('nor this') }, 'text');
    const rules = css.split('\n');
    expect(rules).toHaveLength(2);
    expect(rules[0]).toContain(`url(data:font/ttf;base64,${btoa('not a font')})`);
    expect(rules[0]).toContain('font-weight: 400');
    expect(rules[1]).toContain(`url(data:font/ttf;base64,${btoa('nor this')})`);
    expect(rules[1]).toContain('font-weight: 700');
    for (const rule of rules) expect(rule).toContain('font-family: "Kestrova Roboto"');
  });
});
