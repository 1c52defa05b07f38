import { describe, expect, it } from 'vitest';
import { buildExcelButtonWorkbook, buildPackageWorkbook } from './reportWorkbooks';
import {
  mixedContext,
  pngDataUrl,
  readWorkbook,
  reportContext,
  sheetNames,
  workbookTimeoutMs,
} from './testing/workbookFixtures';

const chart = { name: 'score-gauge', dataUrl: pngDataUrl, width: 1600, height: 400 };
const base = 'ZEL_Report_Cng_ty_ABC_2026-07-02';

const general = ['Executive Summary', 'Chi tiết kiểm tra', 'Action Plan', 'Disclaimer', 'Cảnh báo minh chứng'];
const warnings = 'Cảnh báo minh chứng';

describe('workbook of a framework', { timeout: workbookTimeoutMs }, () => {
  it.each([
    ['VN_LAW', [...general, 'Dashboard Charts'], `${base}.xlsx`, general],
    ['ZEL_AUDIT', ['ZEL CHECK LIST', warnings], `${base}-zel-checklist.xlsx`, ['ZEL CHECK LIST', warnings]],
    ['ZEL_VN_AUDIT', ['ZEL CHECK LIST', warnings], `${base}-zel-checklist.xlsx`, ['ZEL CHECK LIST', warnings]],
    ['LABOR_ETHIC', ['LABOR & ETHIC', warnings], `${base}-labor-ethic.xlsx`, ['LABOR & ETHIC', warnings]],
    ['CONSTRUCTION_CONTRACTOR', ['ZEL CHECK LIST', warnings], `${base}-zel-checklist.xlsx`, ['Hồ sơ pháp lý', warnings]],
    ['CONSTRUCTION_SITE', ['Kiểm tra hiện trường', warnings], `${base}-bm02.xlsx`, ['Kiểm tra hiện trường', warnings]],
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
    const both = ['Hồ sơ pháp lý', 'Kiểm tra hiện trường', warnings];
    expect(sheetNames(await readWorkbook((await buildExcelButtonWorkbook(legal, site, [])).bytes))).toEqual(both);
    expect(sheetNames(await readWorkbook(await buildPackageWorkbook(legal, site)))).toEqual(both);
  });
});
