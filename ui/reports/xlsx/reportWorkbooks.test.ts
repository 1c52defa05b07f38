import { describe, expect, it } from 'vitest';
import { buildExcelButtonWorkbook, buildPackageWorkbook } from './reportWorkbooks';
import { mixedContext, pngDataUrl, readWorkbook, reportContext, sheetNames } from './testing/workbookFixtures';

const chart = { name: 'score-gauge', dataUrl: pngDataUrl, width: 1600, height: 400 };
const base = 'ZEL_Report_Cng_ty_ABC_2026-07-02';

describe('workbook of a framework', () => {
  it.each([
    ['VN_LAW', ['Executive Summary', 'Chi tiết kiểm tra', 'Action Plan', 'Disclaimer', 'Cảnh báo minh chứng', 'Dashboard Charts'], `${base}.xlsx`, ['Executive Summary', 'Chi tiết kiểm tra', 'Action Plan', 'Disclaimer', 'Cảnh báo minh chứng']],
    ['ZEL_AUDIT', ['ZEL CHECK LIST', 'Cảnh báo minh chứng'], `${base}-zel-checklist.xlsx`, ['ZEL CHECK LIST', 'Cảnh báo minh chứng']],
    ['ZEL_VN_AUDIT', ['ZEL CHECK LIST', 'Cảnh báo minh chứng'], `${base}-zel-checklist.xlsx`, ['ZEL CHECK LIST', 'Cảnh báo minh chứng']],
    ['LABOR_ETHIC', ['LABOR & ETHIC', 'Cảnh báo minh chứng'], `${base}-labor-ethic.xlsx`, ['LABOR & ETHIC', 'Cảnh báo minh chứng']],
    ['CONSTRUCTION_CONTRACTOR', ['ZEL CHECK LIST', 'Cảnh báo minh chứng'], `${base}-zel-checklist.xlsx`, ['Hồ sơ pháp lý', 'Cảnh báo minh chứng']],
    ['CONSTRUCTION_SITE', ['Kiểm tra hiện trường', 'Cảnh báo minh chứng'], `${base}-bm02.xlsx`, ['Kiểm tra hiện trường', 'Cảnh báo minh chứng']],
  ])('%s: the Excel button workbook and name, and the package workbook', async (frameworkId, buttonSheets, fileName, packageSheets) => {
    const context = mixedContext({ frameworkId });
    const saved = await buildExcelButtonWorkbook(context, undefined, [chart]);
    expect(saved.fileName).toBe(fileName);
    expect(sheetNames(await readWorkbook(saved.bytes))).toEqual(buttonSheets);
    expect(sheetNames(await readWorkbook(await buildPackageWorkbook(context)))).toEqual(packageSheets);
  });

  it('gives a LEGAL session with its partner the two-sheet workbook for the button and the package', async () => {
    const legal = mixedContext({ frameworkId: 'CONSTRUCTION_LEGAL' });
    const site = reportContext({ frameworkId: 'CONSTRUCTION_SITE', sessionId: 'site' });
    const both = ['Hồ sơ pháp lý', 'Kiểm tra hiện trường', 'Cảnh báo minh chứng'];
    expect(sheetNames(await readWorkbook((await buildExcelButtonWorkbook(legal, site, [])).bytes))).toEqual(both);
    expect(sheetNames(await readWorkbook(await buildPackageWorkbook(legal, site)))).toEqual(both);
  });
});
