import type { Workbook } from 'exceljs';
import { describe, expect, it } from 'vitest';
import type { ReportContext, ReportItem } from '../reportTypes';
import { buildChecklistWorkbook, laborChecklist } from './checklistWorkbook';
import { exportConstructionWorkbook } from './constructionWorkbook';
import { loadExcel } from './excelModule';
import { buildGeneralWorkbook } from './generalWorkbook';
import {
  answer,
  company,
  readWorkbook,
  reportCatalog,
  reportContext,
  workbookTimeoutMs,
} from './testing/workbookFixtures';

// Text typed by users never becomes a formula: each of these starts as a spreadsheet
// formula (or a formula trigger of other spreadsheet programs) would.
const risky = ['=1+1', '+SUM(A1:A2)', '-2+3', '@SUM(A1)', '\t=1+1', '\r=1+1', '=HYPERLINK("http://x","y")'];
const pick = (index: number) => risky[index % risky.length];

function riskyContext(frameworkId: string): ReportContext {
  const items: Partial<ReportItem>[] = risky.map((_, index) => ({
    stableKey: `K${index + 1}`,
    categoryCode: pick(index),
    titleVi: pick(index + 1),
    notes: pick(index + 2),
    frequency: pick(index + 3),
    sequenceNo: pick(index + 4),
    legalReferences: [pick(index + 5)],
  }));
  const catalog = reportCatalog(items);
  catalog.catalog = { ...catalog.catalog, nameVi: pick(0) };
  catalog.categories = risky.map((text) => ({ code: text, nameVi: text, nameEn: text }));
  const responses = risky.map((_, index) =>
    answer(`K${index + 1}`, index % 2 === 0 ? 'PASS' : 'FAIL', {
      notes: pick(index + 1),
      action_assignee: pick(index + 2),
      action_due_date: pick(index + 3),
      action_priority: pick(index + 4),
      action_notes: pick(index + 5),
    }),
  );
  const context = reportContext({ frameworkId, catalog, responses, company: { ...company, name: pick(3), tax_code: pick(4), industry: pick(5) } });
  context.session = { ...context.session, name: pick(1), period_label: pick(2) };
  return context;
}

async function cellsOf(workbook: Workbook) {
  const { ValueType } = await loadExcel();
  const cells: { type: number; value: unknown; formula: unknown }[] = [];
  for (const sheet of workbook.worksheets)
    sheet.eachRow((row) => row.eachCell((cell) => cells.push({ type: cell.type, value: cell.value, formula: cell.formula })));
  return { cells, ValueType };
}

// XML reading turns a carriage return into a line feed; the text is otherwise unchanged.
const asRead = (text: string) => text.replace(/\r\n?/g, '\n');

describe('user texts in workbooks', { timeout: workbookTimeoutMs }, () => {
  it.each([
    ['general', () => buildGeneralWorkbook(riskyContext('VN_LAW'))],
    ['labour checklist', () => buildChecklistWorkbook(riskyContext('LABOR_ETHIC'), laborChecklist)],
    ['BM02 pair', () => exportConstructionWorkbook(riskyContext('CONSTRUCTION_LEGAL'), riskyContext('CONSTRUCTION_SITE'))],
  ])('the %s workbook stores them as plain text, never as formulas', async (_, build) => {
    const { cells, ValueType } = await cellsOf(await readWorkbook(await build()));
    expect(cells.filter((cell) => cell.type === ValueType.Formula || cell.formula !== undefined)).toEqual([]);
    expect(cells.every((cell) => [ValueType.String, ValueType.Number, ValueType.Merge].includes(cell.type))).toBe(true);
    const texts = new Set(cells.filter((cell) => cell.type === ValueType.String).map((cell) => cell.value));
    for (const text of risky) expect(texts.has(asRead(text))).toBe(true);
  });

  it('writes a value that is not text or a number as text, so an object never turns into a formula or a link', async () => {
    const context = reportContext({
      catalog: reportCatalog([{ titleVi: { formula: '1+1' } as unknown as string, frequency: { hyperlink: 'http://x', text: 'x' } as never }]),
    });
    const { cells, ValueType } = await cellsOf(await readWorkbook(await buildGeneralWorkbook(context)));
    expect(cells.filter((cell) => ![ValueType.String, ValueType.Number, ValueType.Merge].includes(cell.type))).toEqual([]);
    expect(cells.filter((cell) => cell.value === '[object Object]')).toHaveLength(2);
  });
});
