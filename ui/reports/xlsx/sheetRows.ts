import type { Row, Worksheet } from 'exceljs';
import { cellValue } from './cellValues';
import { headRowHeight, styles, type SheetStyle } from './sheetStyles';

// Writes one row from column A on, every cell in the one given style.
export function putRow(sheet: Worksheet, rowNumber: number, values: readonly unknown[], style: SheetStyle = styles.plain): Row {
  const row = sheet.getRow(rowNumber);
  for (let index = 0; index < values.length; index += 1) {
    const cell = row.getCell(index + 1);
    cell.value = cellValue(values[index]);
    cell.style = style;
  }
  return row;
}

export function putHeadRow(sheet: Worksheet, rowNumber: number, titles: readonly string[], style: SheetStyle): void {
  putRow(sheet, rowNumber, titles, style).height = headRowHeight;
}

// Every second data row (the 2nd, 4th, …) is filled pale.
export function stripeStyle(dataIndex: number): SheetStyle {
  return dataIndex % 2 === 1 ? styles.stripe : styles.plain;
}

export function setColumnWidths(sheet: Worksheet, widths: readonly number[]): void {
  widths.forEach((width, index) => {
    sheet.getColumn(index + 1).width = width;
  });
}

// Rows 1 to `lastFrozenRow` stay in view while scrolling.
export function freezeRows(sheet: Worksheet, lastFrozenRow: number): void {
  sheet.views = [{ state: 'frozen', xSplit: 0, ySplit: lastFrozenRow }];
}
