import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setCurrentLocale } from '../../i18n/locale';
import { disclaimerParagraphs } from '../data/reportTexts';
import { formatReportDate } from '../utils';
import { buildGeneralWorkbook } from './generalWorkbook';
import {
  answer,
  fillOf,
  mixedContext,
  pngDataUrl,
  readWorkbook,
  reportCatalog,
  reportContext,
  rowValues,
  sheet,
  sheetNames,
  workbookTimeoutMs,
} from './testing/workbookFixtures';

const now = new Date('2026-07-15T08:30:00Z');
const pale = 'FFF5F8FC';
const gapSentence =
  '1 hạng mục đánh giá Đạt/Có nhưng chưa có file minh chứng đính kèm. Báo cáo được xuất kèm cảnh báo — bổ sung minh chứng trước khi trình bày chính thức.';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(now);
});
afterEach(() => {
  vi.useRealTimers();
  setCurrentLocale('vi');
});

describe('buildGeneralWorkbook', { timeout: workbookTimeoutMs }, () => {
  it('orders its sheets, adding the warning and chart sheets only when there is something to show', async () => {
    const full = await readWorkbook(
      await buildGeneralWorkbook(mixedContext(), { chartImages: [{ name: 'x', dataUrl: pngDataUrl, width: 10, height: 10 }] }),
    );
    expect(sheetNames(full)).toEqual([
      'Executive Summary',
      'Chi tiết kiểm tra',
      'Action Plan',
      'Disclaimer',
      'Cảnh báo minh chứng',
      'Dashboard Charts',
    ]);
    expect(full.creator).toBe('Kestrova v1.5');

    // The package's workbook: no charts, and here no evidence gaps either.
    const noGaps = await readWorkbook(await buildGeneralWorkbook(mixedContext({ evidence: { K1: 2, K2: 1 } })));
    expect(sheetNames(noGaps)).toEqual(['Executive Summary', 'Chi tiết kiểm tra', 'Action Plan', 'Disclaimer']);
    expect(rowValues(sheet(noGaps, 'Executive Summary'), 15, 2)).toEqual([null, null]);
  });

  it('writes the summary rows with the score, completion and gap counts', async () => {
    const summary = sheet(await readWorkbook(await buildGeneralWorkbook(mixedContext())), 'Executive Summary');
    expect(summary.getCell('A1').value).toBe('Kestrova — Báo cáo đánh giá');
    expect(summary.getCell('A1').isMerged && summary.getCell('D1').master.address).toBe('A1');
    expect(summary.getCell('A1').font).toMatchObject({ bold: true, size: 16, color: { argb: 'FF1B4965' } });
    expect(summary.getRow(1).height).toBe(28);
    const rows = [3, 4, 5, 6, 7, 8, 9, 10, 11].map((row) => rowValues(summary, row, 2));
    expect(rows).toEqual([
      ['Doanh nghiệp', 'Công ty ABC'],
      ['MST', '—'],
      ['Ngành', ''],
      ['Phiên đánh giá', 'Đợt 1 — 2026-07'],
      ['Ngày xuất', formatReportDate(now.toISOString())],
      ['Compliance Score', '50.0%'],
      ['Hoàn thiện', '5 / 6'],
      ['Gap Critical', 1],
      ['Gap High', 1],
    ]);
    expect(summary.getCell('A3').font).toMatchObject({ bold: true, size: 10 });
    expect(summary.getCell('B11').border?.bottom).toMatchObject({ style: 'thin', color: { argb: 'FFE0E0E0' } });
    expect(summary.getCell('A13').value).toBe('Executive Summary');
    expect(summary.getCell('A14').value).toMatch(/^Doanh nghiệp hiện đáp ứng 50% yêu cầu/);
    expect(rowValues(summary, 15, 2)).toEqual(['⚠ Cảnh báo minh chứng', gapSentence]);
    expect(summary.getCell('B15').font).toMatchObject({ bold: true, color: { argb: 'FFE65100' } });
    expect([summary.getColumn(1).width, summary.getColumn(2).width]).toEqual([22, 60]);
  });

  it('prints a dash for every company field when there is no company', async () => {
    const summary = sheet(await readWorkbook(await buildGeneralWorkbook(mixedContext({ company: null }))), 'Executive Summary');
    expect([3, 4, 5].map((row) => summary.getCell(row, 2).value)).toEqual(['—', '—', '—']);
  });

  it('lists every catalog item on the detail sheet with weights as numbers and labels in the interface language', async () => {
    setCurrentLocale('en');
    const detail = sheet(await readWorkbook(await buildGeneralWorkbook(mixedContext())), 'Chi tiết kiểm tra');
    expect(rowValues(detail, 1, 9)).toEqual([
      'STT',
      'Nhóm',
      'Hạng mục',
      'Kết quả',
      'Weight',
      'Risk',
      'Tần suất',
      'VB tham chiếu',
      'Ghi chú',
    ]);
    expect(rowValues(detail, 2, 9)).toEqual([1, 'Records', 'Sổ theo dõi', 'Đạt', 3, 'Medium', 'Hằng năm', 'Luật 84/2015, NĐ 44/2016', 'Đã có sổ']);
    expect(rowValues(detail, 4, 9)).toEqual([3, 'Equipment', 'Kiểm định nồi hơi', 'Không đạt', 5, 'High', '', '', 'Hết hạn']);
    expect(rowValues(detail, 7, 9)).toEqual([6, 'Equipment', 'Kho', 'Chưa trả lời', 3, 'Medium', '', '', '']);
    expect(detail.getRow(8).cellCount).toBe(0);

    const head = detail.getCell('A1');
    expect(head.font).toMatchObject({ bold: true, color: { argb: 'FFFFFFFF' } });
    expect(fillOf(head)).toBe('FF1B4965');
    expect(head.alignment).toMatchObject({ vertical: 'middle', wrapText: true });
    expect(head.border?.bottom?.style).toBe('thin');
    expect(detail.getRow(1).height).toBe(20);
    // The 2nd, 4th and 6th items are striped in all nine cells.
    expect([2, 3, 4, 5, 6, 7].map((row) => fillOf(detail.getCell(row, 9)) ?? null)).toEqual([null, pale, null, pale, null, pale]);
    expect(detail.views[0]).toMatchObject({ state: 'frozen', ySplit: 1 });
    expect(detail.autoFilter).toBe('A1:I7');
    expect(detail.columns.map((column) => column.width)).toEqual([6, 18, 48, 12, 8, 10, 10, 28, 22]);
  });

  it('puts only FAIL and PARTIAL items on the action plan, absent fields empty', async () => {
    const plan = sheet(await readWorkbook(await buildGeneralWorkbook(mixedContext())), 'Action Plan');
    expect(rowValues(plan, 1, 6)).toEqual(['Hạng mục', 'Phát hiện', 'Phụ trách', 'Hạn', 'Ưu tiên', 'Ghi chú khắc phục']);
    expect(fillOf(plan.getCell('F1'))).toBe('FF2D6A4F');
    expect(rowValues(plan, 2, 6)).toEqual(['Kiểm định nồi hơi', 'Hết hạn', 'Bình', '2026-09-30', 'HIGH', 'Gia hạn']);
    expect(rowValues(plan, 3, 6)).toEqual(['Huấn luyện', '', 'Chi', '', '', '']);
    expect(plan.rowCount).toBe(3);
    expect([fillOf(plan.getCell('A2')), fillOf(plan.getCell('F3'))]).toEqual([undefined, pale]);
    expect(plan.views[0]).toMatchObject({ state: 'frozen', ySplit: 1 });
    expect(plan.columns.map((column) => column.width)).toEqual([50, 28, 18, 14, 12, 35]);
  });

  it('writes the disclaimer line by line with an empty row after each paragraph', async () => {
    const disclaimer = sheet(await readWorkbook(await buildGeneralWorkbook(mixedContext())), 'Disclaimer');
    expect(disclaimer.getCell('A1').value).toBe('DISCLAIMER');
    expect(disclaimer.getCell('A1').font).toMatchObject({ bold: true, size: 12 });
    const expected: (string | null)[] = [null];
    for (const paragraph of disclaimerParagraphs) expected.push(...paragraph, null);
    const lines = expected.map((_, index) => disclaimer.getCell(2 + index, 1).value ?? null);
    expect(lines.map((line) => (line === '' ? null : line))).toEqual(expected.map((line) => (line === '' ? null : line)));
    const versionRow = 2 + expected.length;
    expect(rowValues(disclaimer, versionRow, 2)).toEqual(['Phiên bản', '2.9.2']);
    expect(rowValues(disclaimer, versionRow + 1, 2)).toEqual(['Ngày tạo', formatReportDate(now.toISOString())]);
    expect(disclaimer.getColumn(1).width).toBe(100);
  });

  it('builds from an empty catalog without items or answers', async () => {
    const workbook = await readWorkbook(await buildGeneralWorkbook(reportContext({ catalog: reportCatalog([]) })));
    const summary = sheet(workbook, 'Executive Summary');
    expect([summary.getCell('B8').value, summary.getCell('B9').value]).toEqual(['0.0%', '0 / 0']);
    expect(sheet(workbook, 'Chi tiết kiểm tra').autoFilter).toBe('A1:I1');
    expect(sheet(workbook, 'Action Plan').rowCount).toBe(1);
  });

  it('ignores answers whose key is not in the catalog', async () => {
    const context = reportContext({ responses: [answer('ELSEWHERE', 'FAIL')] });
    const workbook = await readWorkbook(await buildGeneralWorkbook(context));
    expect(sheet(workbook, 'Action Plan').rowCount).toBe(1);
    expect(sheet(workbook, 'Chi tiết kiểm tra').getCell('D2').value).toBe('Chưa trả lời');
  });
});
