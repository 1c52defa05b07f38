import type { Borders, Fill, Font, Style } from 'exceljs';

// Colours of the workbooks (ARGB).
export const colours = {
  navy: 'FF1B4965',
  green: 'FF2D6A4F',
  pale: 'FFF5F8FC',
  section: 'FFE8F0F5',
  rule: 'FFE0E0E0',
  orange: 'FFE65100',
  white: 'FFFFFFFF',
} as const;

const solid = (argb: string): Fill => ({ type: 'pattern', pattern: 'solid', fgColor: { argb } });

const headFont: Partial<Font> = { bold: true, color: { argb: colours.white } };
const headBorder: Partial<Borders> = { bottom: { style: 'thin' } };
const ruleBorder: Partial<Borders> = { bottom: { style: 'thin', color: { argb: colours.rule } } };

// Whole style objects shared by every cell of a kind: the writer keys its style table on
// the object, so one object per kind costs one lookup per cell. Cells never mutate them.
export const styles = {
  plain: {},
  bold: { font: { bold: true } },
  title16: { font: { bold: true, size: 16, color: { argb: colours.navy } } },
  title14: { font: { bold: true, size: 14 } },
  title12: { font: { bold: true, size: 12 } },
  heading11: { font: { bold: true, size: 11, color: { argb: colours.navy } } },
  warning: { font: { bold: true, color: { argb: colours.orange } } },
  stripe: { fill: solid(colours.pale) },
  section: { font: { bold: true }, fill: solid(colours.section) },
  summaryLabel: { font: { bold: true, size: 10 }, border: ruleBorder },
  summaryValue: { border: ruleBorder },
  headNavy: {
    font: headFont,
    fill: solid(colours.navy),
    border: headBorder,
    alignment: { vertical: 'middle', wrapText: true },
  },
  headGreen: {
    font: headFont,
    fill: solid(colours.green),
    border: headBorder,
    alignment: { vertical: 'middle' },
  },
} satisfies Record<string, Partial<Style>>;

export type SheetStyle = Partial<Style>;

export const headRowHeight = 20;
