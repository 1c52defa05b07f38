import type { jsPDF } from 'jspdf';
import type { autoTable as AutoTable, CellHookData, RowInput } from 'jspdf-autotable';
import { resultCellStyle, tableStyle, type Rgb } from './pdfTheme';

export type DrawTable = typeof AutoTable;

export interface TableSpec {
  startY: number;
  head: string[];
  body: RowInput[];
  headColour: Rgb;
  // Index of a column with a fixed width, and that width.
  fixedColumn: { index: number; width: number };
  // Index of the result column, coloured by its text.
  resultColumn?: number;
}

function colourResult(column: number) {
  return (data: CellHookData): void => {
    if (data.section !== 'body' || data.column.index !== column) return;
    const style = resultCellStyle(String(data.cell.raw ?? ''));
    if (!style) return;
    data.cell.styles.textColor = [...style.colour];
    if (style.bold) data.cell.styles.fontStyle = 'bold';
  };
}

// Draws one table and returns the y where it ends.
export function drawTable(doc: jsPDF, autoTable: DrawTable, spec: TableSpec): number {
  autoTable(doc, {
    ...tableStyle(spec.headColour),
    startY: spec.startY,
    head: [spec.head],
    body: spec.body,
    showHead: 'everyPage',
    columnStyles: { [spec.fixedColumn.index]: { cellWidth: spec.fixedColumn.width } },
    didParseCell: spec.resultColumn === undefined ? undefined : colourResult(spec.resultColumn),
  });
  return (doc as jsPDF & { lastAutoTable?: { finalY?: number } }).lastAutoTable?.finalY ?? 40;
}
