import { loadRobotoFiles, type RobotoFiles } from '../pdf/pdfFonts';
import { subsetFont } from './fontSubset';

// The program's own Roboto, declared in ChartPanel.css under a name no system font has.
export const chartFontFace = 'Kestrova Roboto';
export const chartFontFamily = `"${chartFontFace}", Roboto, "Segoe UI", Arial, sans-serif`;

// A face that has not loaded by then is given up for the system fonts.
export const chartFontLimitMs = 3_000;

let fontsSettled: Promise<boolean> | null = null;

async function loadFaces(): Promise<boolean> {
  // An empty list means no face of that name is declared.
  const loaded = await Promise.all(['400', '700'].map((weight) => document.fonts.load(`${weight} 12px "${chartFontFace}"`)));
  return loaded.every((faces) => faces.length > 0);
}

// Resolves once both weights are ready to draw with, true, or have failed or run out of
// time, false; started once per run.
export function chartFontsReady(): Promise<boolean> {
  fontsSettled ??= Promise.race([
    loadFaces().catch(() => false),
    new Promise<boolean>((resolve) => setTimeout(() => resolve(false), chartFontLimitMs)),
  ]).then((ready) => {
    if (!ready) console.warn(`[ChartPanel] the "${chartFontFace}" font did not load; the charts use the system fonts`);
    return ready;
  });
  return fontsSettled;
}

export interface CaptureFonts {
  normal: Uint8Array;
  bold: Uint8Array;
}

const bytesOf = (data: string) => Uint8Array.from(data, (char) => char.charCodeAt(0));

// In chunks small enough to pass as arguments.
function base64(bytes: Uint8Array): string {
  const parts: string[] = [];
  for (let at = 0; at < bytes.length; at += 0x1000) {
    parts.push(String.fromCharCode.apply(null, Array.from(bytes.subarray(at, at + 0x1000))));
  }
  return btoa(parts.join(''));
}

const faceRule = (font: Uint8Array, weight: number) =>
  `@font-face { font-family: "${chartFontFace}"; src: url(data:font/ttf;base64,${base64(font)}) format("truetype"); ` +
  `font-weight: ${weight}; font-style: normal; }`;

// The faces for a capture, which renders the panel as an image that loads nothing itself;
// cut down to the text's glyphs, as the image decodes its fonts each time.
export function captureFontCss(fonts: CaptureFonts, text: string): string {
  return `${faceRule(subsetFont(fonts.normal, text), 400)}\n${faceRule(subsetFont(fonts.bold, text), 700)}`;
}

let fontsPending: Promise<CaptureFonts | null> | null = null;

// The capture's fonts from the files the PDF writer fetches, once per run; null when the
// files cannot be had, tried again at the next capture.
export function loadCaptureFonts(): Promise<CaptureFonts | null> {
  fontsPending ??= loadRobotoFiles().then(
    (files: RobotoFiles) => ({ normal: bytesOf(files.normal), bold: bytesOf(files.bold) }),
    (error: unknown) => {
      console.warn('[ChartPanel] the capture renders without the report font:', error);
      fontsPending = null;
      return null;
    },
  );
  return fontsPending;
}
