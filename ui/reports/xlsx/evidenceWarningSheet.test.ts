import { describe, expect, it } from 'vitest';
import { loadExcel } from './excelModule';
import { addEvidenceWarningSheet } from './evidenceWarningSheet';
import { readWorkbook, rowValues, sheet, sheetNames, workbookTimeoutMs } from './testing/workbookFixtures';

async function warningWorkbook(titles: string[]) {
  const excel = await loadExcel();
  const workbook = new excel.Workbook();
  workbook.addWorksheet('Other');
  addEvidenceWarningSheet(workbook, titles);
  return readWorkbook(new Uint8Array(await workbook.xlsx.writeBuffer()));
}

describe('evidence warning sheet', { timeout: workbookTimeoutMs }, () => {
  it('lists each gap with its position and the flag under the heading and the sentence', async () => {
    const warnings = sheet(await warningWorkbook(['Sổ theo dõi', 'Nội quy', 'Kho']), 'Cảnh báo minh chứng');
    expect(warnings.getCell('A1').value).toBe('⚠ Cảnh báo minh chứng');
    expect(warnings.getCell('A1').font).toMatchObject({ bold: true, color: { argb: 'FFE65100' } });
    expect(warnings.getCell('A2').value).toMatch(/^3 hạng mục đánh giá Đạt\/Có nhưng chưa có file minh chứng đính kèm\./);
    expect(rowValues(warnings, 3, 3)).toEqual([null, null, null]);
    expect(rowValues(warnings, 4, 3)).toEqual(['STT', 'Hạng mục', 'Ghi chú']);
    expect(warnings.getCell('C4').font?.bold).toBe(true);
    expect([5, 6, 7].map((row) => rowValues(warnings, row, 3))).toEqual([
      [1, 'Sổ theo dõi', '⚠ Chưa có minh chứng'],
      [2, 'Nội quy', '⚠ Chưa có minh chứng'],
      [3, 'Kho', '⚠ Chưa có minh chứng'],
    ]);
    expect(warnings.columns.map((column) => column.width)).toEqual([8, 60, 24]);
  });

  it('is not added without gaps', async () => {
    expect(sheetNames(await warningWorkbook([]))).toEqual(['Other']);
  });
});
