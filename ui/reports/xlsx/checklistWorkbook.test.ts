import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadShippedCatalog } from '../../catalog/testing/shippedCatalogs';
import type { ReportCatalog } from '../reportTypes';
import { formatReportDate } from '../utils';
import { auditChecklist, buildChecklistWorkbook, laborChecklist } from './checklistWorkbook';
import {
  answer,
  fillOf,
  mixedContext,
  readWorkbook,
  reportContext,
  rowValues,
  sectionRowNumbers,
  sheet,
  sheetNames,
  workbookTimeoutMs,
} from './testing/workbookFixtures';

const now = new Date('2026-07-15T08:30:00Z');
const pale = 'FFF5F8FC';
const section = 'FFE8F0F5';
const flag = '⚠ Chưa có minh chứng';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(now);
});
afterEach(() => vi.useRealTimers());

describe('buildChecklistWorkbook', { timeout: workbookTimeoutMs }, () => {
  it('writes the information rows, the warning row for evidence gaps and freezes down to the head row', async () => {
    const workbook = await readWorkbook(await buildChecklistWorkbook(mixedContext(), auditChecklist));
    expect(sheetNames(workbook)).toEqual(['ZEL CHECK LIST', 'Cảnh báo minh chứng']);
    expect(workbook.creator).toBe('Kestrova v2.9');
    const list = sheet(workbook, 'ZEL CHECK LIST');
    expect([1, 2, 3, 4, 5, 6, 7].map((row) => rowValues(list, row, 2))).toEqual([
      ['Danh mục thử', null],
      ['Dự án / công trình', 'Đợt 1'],
      ['Doanh nghiệp', 'Công ty ABC'],
      ['Phiên', 'Đợt 1 — 2026-07'],
      ['Ngày xuất', formatReportDate(now.toISOString())],
      [
        '⚠ Cảnh báo minh chứng',
        '1 hạng mục đánh giá Đạt/Có nhưng chưa có file minh chứng đính kèm. Báo cáo được xuất kèm cảnh báo — bổ sung minh chứng trước khi trình bày chính thức.',
      ],
      [null, null],
    ]);
    expect(list.getCell('B6').font).toMatchObject({ bold: true, color: { argb: 'FFE65100' } });
    expect(rowValues(list, 8, 7)).toEqual(['STT', 'Nội dung', 'Đánh giá', 'Vấn đề KPH', 'Trách nhiệm', 'Thời hạn', 'Ghi chú']);
    expect(list.getCell('G8').alignment).toMatchObject({ vertical: 'middle', wrapText: true });
    expect(fillOf(list.getCell('G8'))).toBe('FF1B4965');
    expect(list.getRow(8).height).toBe(20);
    expect(list.views[0]).toMatchObject({ state: 'frozen', ySplit: 8 });
    expect(list.columns.map((column) => column.width)).toEqual([6, 55, 14, 30, 18, 14, 24]);
  });

  it('puts the head row at row 7 and freezes rows 1 to 7 when there are no evidence gaps', async () => {
    const context = mixedContext({ evidence: { K1: 1, K2: 1 }, company: null });
    const workbook = await readWorkbook(await buildChecklistWorkbook(context, auditChecklist));
    expect(sheetNames(workbook)).toEqual(['ZEL CHECK LIST']);
    const list = sheet(workbook, 'ZEL CHECK LIST');
    expect(rowValues(list, 3, 2)).toEqual(['Doanh nghiệp', '']);
    expect(rowValues(list, 6, 2)).toEqual([null, null]);
    expect(list.getCell('A7').value).toBe('STT');
    expect(list.views[0]).toMatchObject({ state: 'frozen', ySplit: 7 });
  });

  it('shows action fields only for failing answers and flags evidence gaps in the notes cell', async () => {
    const context = mixedContext({
      responses: [
        answer('K1', 'PASS', { notes: 'Đã có sổ' }),
        answer('K2', 'PASS', { action_assignee: 'Cũ', action_notes: 'Cũ', action_due_date: '2020-01-01' }),
        answer('K3', 'FAIL', { action_assignee: 'Bình', action_due_date: '2026-09-30', action_notes: 'Gia hạn' }),
        answer('K4', 'PARTIAL', { action_assignee: 'Chi', notes: 'Thiếu' }),
        answer('K5', 'N_A', { action_assignee: 'Dũng' }),
      ],
      evidence: {},
    });
    const list = sheet(await readWorkbook(await buildChecklistWorkbook(context, auditChecklist)), 'ZEL CHECK LIST');
    // Head at row 8 (a warning row above it): items from row 9, no section rows.
    expect([9, 10, 11, 12, 13, 14].map((row) => rowValues(list, row, 7))).toEqual([
      [1, 'Sổ theo dõi', 'Đạt', '', '', '', `Đã có sổ · ${flag}`],
      ['1.2', 'Nội quy', 'Đạt', '', '', '', flag],
      [3, 'Kiểm định nồi hơi', 'Không đạt', 'Gia hạn', 'Bình', '2026-09-30', ''],
      [4, 'Huấn luyện', 'Một phần', '', 'Chi', '', 'Thiếu'],
      [5, 'Bãi xe', 'N/A', '', '', '', ''],
      [6, 'Kho', 'Chưa trả lời', '', '', '', ''],
    ]);
    expect([9, 10, 11, 12].map((row) => fillOf(list.getCell(row, 7)) ?? null)).toEqual([null, pale, null, pale]);
  });

  it('groups labour items under one section row per category, named by the category, the stripes restarting', async () => {
    const catalog = (await loadShippedCatalog('LABOR_ETHIC')) as unknown as ReportCatalog;
    const categoryNames = (catalog.categories ?? []).map((category) => category.nameVi);
    expect(categoryNames).toHaveLength(6);

    const context = reportContext({ frameworkId: 'LABOR_ETHIC', catalog, company: null });
    const workbook = await readWorkbook(await buildChecklistWorkbook(context, laborChecklist));
    expect(sheetNames(workbook)).toEqual(['LABOR & ETHIC']);
    const list = sheet(workbook, 'LABOR & ETHIC');
    expect(list.getCell('A7').value).toBe('STT');
    const sectionRows = sectionRowNumbers(list);
    expect(sectionRows.map((row) => list.getCell(row, 1).value)).toEqual(categoryNames);
    expect(list.rowCount).toBe(7 + 6 + catalog.reports.length);

    const first = sectionRows[0];
    expect(rowValues(list, first, 7).slice(1)).toEqual(['', '', '', '', '', '']);
    expect(list.getCell(first, 7).font?.bold).toBe(true);
    expect(fillOf(list.getCell(first, 7))).toBe(section);
    const second = sectionRows[1];
    // After each section row the first item is plain and the second pale.
    expect([second - 1, second + 1, second + 2].map((row) => fillOf(list.getCell(row, 2)) ?? null)).toEqual([
      (second - first - 1) % 2 === 0 ? pale : null,
      null,
      pale,
    ]);
  });

  it.each([
    ['a named category, whatever its first item holds in its notes', [{ code: 'A', nameVi: 'Hồ sơ' }], 'Hồ sơ', 'B'],
    ['a blank name by the code', [{ code: 'A', nameVi: '  ' }], 'A', 'B'],
  ])('names a section by its category: %s', async (_, categories, first, second) => {
    const context = mixedContext();
    context.catalog.reports[0] = { ...context.catalog.reports[0], notes: 'REF: TCVN 5308:1991' };
    context.catalog.categories = categories;
    const list = sheet(
      await readWorkbook(await buildChecklistWorkbook(context, { sheetName: 'S', sections: true })),
      'S',
    );
    expect([list.getCell('A9').value, list.getCell('A12').value]).toEqual([first, second]);
  });
});
