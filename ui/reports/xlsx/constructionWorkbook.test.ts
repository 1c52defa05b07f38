import { describe, expect, it } from 'vitest';
import { loadShippedCatalog } from '../../catalog/testing/shippedCatalogs';
import type { ReportCatalog } from '../reportTypes';
import { exportConstructionBm02Excel, exportConstructionExcel, exportConstructionWorkbook } from './constructionWorkbook';
import {
  answer,
  mixedContext,
  readWorkbook,
  reportCatalog,
  reportContext,
  sectionRowNumbers,
  sheet,
  sheetNames,
  workbookTimeoutMs,
} from './testing/workbookFixtures';

const legal = reportContext({
  frameworkId: 'CONSTRUCTION_LEGAL',
  sessionId: 'legal',
  sessionName: 'Pháp lý',
  catalog: reportCatalog([{ titleVi: 'Giấy phép', notes: 'A. Pháp lý' }]),
  responses: [answer('K1', 'PASS')],
});
const site = reportContext({
  frameworkId: 'CONSTRUCTION_SITE',
  sessionId: 'site',
  sessionName: 'Hiện trường',
  catalog: reportCatalog([{ titleVi: 'Giàn giáo' }, { titleVi: 'Lan can' }]),
  responses: [answer('K1', 'PASS'), answer('K2', 'PASS')],
  evidence: { K1: 1 },
});

const warningTitles = async (bytes: Uint8Array) => {
  const warnings = sheet(await readWorkbook(bytes), 'Cảnh báo minh chứng');
  return warnings.getRows(5, warnings.rowCount - 4)?.map((row) => row.getCell(2).value) ?? [];
};

describe('BM02 workbook', { timeout: workbookTimeoutMs }, () => {
  it.each([
    ['a SITE session without a pair', site, undefined, ['Kiểm tra hiện trường', 'Cảnh báo minh chứng']],
    ['a LEGAL session without a pair', legal, undefined, ['Hồ sơ pháp lý', 'Cảnh báo minh chứng']],
    ['a contractor session', reportContext({ frameworkId: 'CONSTRUCTION_CONTRACTOR' }), undefined, ['Hồ sơ pháp lý']],
    ['a LEGAL session with its site partner', legal, site, ['Hồ sơ pháp lý', 'Kiểm tra hiện trường', 'Cảnh báo minh chứng']],
    ['a SITE session with its legal partner', site, legal, ['Hồ sơ pháp lý', 'Kiểm tra hiện trường', 'Cảnh báo minh chứng']],
  ])('%s', async (_, context, paired, names) => {
    const workbook = await readWorkbook(await exportConstructionExcel(context, paired));
    expect(sheetNames(workbook)).toEqual(names);
    expect(workbook.creator).toBe('Kestrova — Construction v2');
  });

  it('puts the legal context on the first sheet even when the site session was exported', async () => {
    const workbook = await readWorkbook(await exportConstructionBm02Excel(site, legal));
    expect(sheet(workbook, 'Hồ sơ pháp lý').getCell('B4').value).toBe('Pháp lý — 2026-07');
    expect(sheet(workbook, 'Kiểm tra hiện trường').getCell('B4').value).toBe('Hiện trường — 2026-07');
  });

  it('lists the gaps of both sheets on one warning sheet, each prefixed by its sheet', async () => {
    expect(await warningTitles(await exportConstructionWorkbook(legal, site))).toEqual([
      '[Hồ sơ pháp lý] Giấy phép',
      '[Kiểm tra hiện trường] Lan can',
    ]);
    expect(await warningTitles(await exportConstructionExcel(site))).toEqual(['Lan can']);
  });

  it('takes the framework from the catalog header when the session has none', async () => {
    const context = mixedContext({ frameworkId: 'CONSTRUCTION_SITE' });
    context.session = { ...context.session, framework_id: null };
    const workbook = await readWorkbook(await exportConstructionExcel(context));
    expect(sheetNames(workbook)[0]).toBe('Kiểm tra hiện trường');
  });

  it('names the project of an older construction context on its sheets, with section rows', async () => {
    const context = reportContext({
      frameworkId: 'CONSTRUCTION_SITE',
      sessionContext: { format: 'construction-context-v2', project: { name: 'Tòa A' } },
      catalog: reportCatalog([{ notes: 'REF: TCVN 5308:1991' }]),
    });
    const list = sheet(await readWorkbook(await exportConstructionExcel(context)), 'Kiểm tra hiện trường');
    expect(list.getCell('B2').value).toBe('Tòa A');
    expect(list.getCell('A8').value).toBe('Nhóm X');
  });

  it.each([
    ['CONSTRUCTION_SITE', 'Kiểm tra hiện trường'],
    ['CONSTRUCTION_LEGAL', 'Hồ sơ pháp lý'],
  ])('heads the sections of the shipped %s catalog with the names of its categories that hold items', async (frameworkId, sheetName) => {
    const catalog = (await loadShippedCatalog(frameworkId)) as unknown as ReportCatalog;
    const used = new Set(catalog.reports.map((item) => item.categoryCode));
    const names = (catalog.categories ?? []).filter((category) => used.has(category.code)).map((category) => category.nameVi);
    expect(names.length).toBeGreaterThan(1);

    const context = reportContext({ frameworkId, catalog });
    const list = sheet(await readWorkbook(await exportConstructionExcel(context)), sheetName);
    const labels = sectionRowNumbers(list).map((row) => String(list.getCell(row, 1).value));
    expect(labels).toEqual(names);
    expect(labels.filter((label) => /^(REF|CODE):/.test(label))).toEqual([]);
  });
});
