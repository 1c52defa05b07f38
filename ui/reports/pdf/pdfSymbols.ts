import type { jsPDF } from 'jspdf';
import { colours, pdfText, setTextStyle, type Rgb, type TextStyle } from './pdfTheme';

// Roboto has no glyph for the warning sign, the check mark and the tier discs; they are
// drawn as small shapes in front of their text instead.

type Mark = (doc: jsPDF, x: number, middle: number, size: number, ink: Rgb) => void;

const disc =
  (colour: Rgb): Mark =>
  (doc, x, middle, size) => {
    doc.setFillColor(...colour);
    doc.circle(x + size / 2, middle, size / 2, 'F');
  };

const warning: Mark = (doc, x, middle, size) => {
  const top = middle - size / 2;
  doc.setFillColor(...colours.orange);
  doc.triangle(x + size / 2, top, x, top + size, x + size, top + size, 'F');
  doc.setDrawColor(...colours.white);
  doc.setLineWidth(size * 0.12);
  doc.line(x + size / 2, top + size * 0.35, x + size / 2, top + size * 0.68);
  doc.line(x + size / 2, top + size * 0.8, x + size / 2, top + size * 0.86);
};

const check: Mark = (doc, x, middle, size, ink) => {
  const top = middle - size / 2;
  doc.setDrawColor(...ink);
  doc.setLineWidth(size * 0.14);
  doc.lines(
    [
      [size * 0.3, size * 0.35],
      [size * 0.6, -size * 0.85],
    ],
    x + size * 0.05,
    top + size * 0.5,
  );
};

const marks: ReadonlyMap<string, Mark> = new Map([
  ['⚠', warning],
  ['✓', check],
  ['🟢', disc(colours.green)],
  ['🟡', disc(colours.gold)],
  ['🟠', disc(colours.orange)],
  ['🔴', disc(colours.red)],
]);

function splitMark(text: string): { mark?: Mark; rest: string } {
  for (const [symbol, mark] of marks) {
    if (text.startsWith(`${symbol} `)) return { mark, rest: text.slice(symbol.length + 1) };
  }
  return { rest: text };
}

// One line of text at its base line; a leading symbol that the font lacks becomes its shape.
export function drawMarkedText(
  doc: jsPDF,
  text: string,
  x: number,
  y: number,
  style: TextStyle,
  align: 'left' | 'center' = 'left',
): void {
  setTextStyle(doc, style);
  const { mark, rest } = splitMark(pdfText(text));
  if (!mark) {
    doc.text(rest, x, y, { align });
    return;
  }
  const em = doc.getFontSize() / doc.internal.scaleFactor;
  const size = em * 0.72;
  const lead = size + doc.getTextWidth(' ');
  const start = align === 'center' ? x - (lead + doc.getTextWidth(rest)) / 2 : x;
  mark(doc, start, y - em * 0.35, size, style.colour);
  doc.text(rest, start + lead, y);
}
