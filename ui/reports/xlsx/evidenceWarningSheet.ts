import type { Workbook } from 'exceljs';
import { evidenceGapFlag, evidenceGapHeading, evidenceGapSentence } from '../data/reportTexts';
import { putRow, setColumnWidths } from './sheetRows';
import { styles } from './sheetStyles';

export const evidenceWarningSheetName = 'Cảnh báo minh chứng';

// The sheet listing PASS items without evidence; nothing is added for an empty list.
export function addEvidenceWarningSheet(workbook: Workbook, titles: readonly string[]): void {
  if (titles.length === 0) return;
  const sheet = workbook.addWorksheet(evidenceWarningSheetName);
  putRow(sheet, 1, [evidenceGapHeading], styles.warning);
  putRow(sheet, 2, [evidenceGapSentence(titles.length)]);
  putRow(sheet, 4, ['STT', 'Hạng mục', 'Ghi chú'], styles.bold);
  titles.forEach((title, index) => putRow(sheet, 5 + index, [index + 1, title, evidenceGapFlag]));
  setColumnWidths(sheet, [8, 60, 24]);
}
