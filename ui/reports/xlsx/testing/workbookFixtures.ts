import type { Cell, Workbook, Worksheet } from 'exceljs';
import type { Company, ResponseRow, SessionStats } from '../../../api/records';
import { session } from '../../../catalog/testing/sessionFixture';
import { answer, reportCatalog } from '../../data/testing/reportFixtures';
import type { ReportCatalog, ReportContext, ReportItem } from '../../reportTypes';
import { loadExcel } from '../excelModule';

export { answer, reportCatalog, session };

export const company: Company = {
  id: 'c1',
  name: 'Công ty ABC',
  tax_code: null,
  industry: '',
  address: null,
  contact_person: null,
  contact_phone: null,
  email: null,
  employee_count: null,
  site_count: null,
  zel_manager: null,
  industry_pack: null,
};

const stats: SessionStats = {
  total: 0,
  pass_count: 0,
  fail_count: 0,
  na_count: 0,
  unanswered: 0,
  compliance_pct: 0,
  yes_count: 0,
  no_count: 0,
};

export interface ContextParts {
  frameworkId?: string | null;
  catalog?: ReportCatalog;
  responses?: ResponseRow[];
  evidence?: Record<string, number>;
  company?: Company | null;
  sessionContext?: unknown;
  sessionId?: string;
  sessionName?: string;
}

export function reportContext(parts: ContextParts = {}): ReportContext {
  return {
    company: parts.company === undefined ? company : parts.company,
    session: session(parts.sessionId ?? 's1', parts.frameworkId ?? 'VN_LAW', parts.sessionContext ?? null, {
      name: parts.sessionName ?? 'Đợt 1',
      period_label: '2026-07',
    }),
    catalog: parts.catalog ?? reportCatalog([{}]),
    responses: parts.responses ?? [],
    stats,
    evidenceCounts: new Map(Object.entries(parts.evidence ?? {})),
  };
}

// Two categories, one item of each kind of answer.
export const mixedItems: Partial<ReportItem>[] = [
  { categoryCode: 'A', titleVi: 'Sổ theo dõi', frequency: 'Hằng năm', legalReferences: ['Luật 84/2015', 'NĐ 44/2016'] },
  { categoryCode: 'A', titleVi: 'Nội quy', sequenceNo: '1.2' },
  { categoryCode: 'B', titleVi: 'Kiểm định nồi hơi', riskCategory: 'HIGH', weight: 5 },
  { categoryCode: 'B', titleVi: 'Huấn luyện', riskCategory: 'CRITICAL', weight: 1 },
  { categoryCode: 'B', titleVi: 'Bãi xe' },
  { categoryCode: 'B', titleVi: 'Kho', riskCategory: undefined, weight: undefined },
];

export function mixedCatalog(frameworkId = 'VN_LAW'): ReportCatalog {
  const catalog = reportCatalog(mixedItems);
  return {
    ...catalog,
    catalog: { ...catalog.catalog, frameworkId, nameVi: 'Danh mục thử' },
    categories: [
      { code: 'A', nameVi: 'Hồ sơ', nameEn: 'Records' },
      { code: 'B', nameVi: 'Thiết bị', nameEn: 'Equipment' },
    ],
  };
}

// K1 PASS without evidence (a gap), K2 PASS with one file and a leftover plan, K3 FAIL, K4 PARTIAL, K5 N_A, K6 unanswered.
export const mixedResponses: ResponseRow[] = [
  answer('K1', 'PASS', { notes: 'Đã có sổ', action_assignee: null }),
  answer('K2', 'PASS', { action_assignee: 'Cũ', action_notes: 'Cũ', action_due_date: '2020-01-01' }),
  answer('K3', 'FAIL', {
    notes: 'Hết hạn',
    action_assignee: 'Bình',
    action_due_date: '2026-09-30',
    action_priority: 'HIGH',
    action_notes: 'Gia hạn',
  }),
  answer('K4', 'PARTIAL', { action_assignee: 'Chi', action_priority: null }),
  answer('K5', 'N_A'),
];

export function mixedContext(parts: ContextParts = {}): ReportContext {
  return reportContext({
    catalog: mixedCatalog(parts.frameworkId ?? 'VN_LAW'),
    responses: mixedResponses,
    evidence: { K2: 1 },
    ...parts,
  });
}

// The limit of a case that writes a workbook and reads it back: the first of a file also loads the
// workbook library. Up to a second on a quiet machine, many times that on a loaded one.
export const workbookTimeoutMs = 30_000;

export async function readWorkbook(bytes: Uint8Array): Promise<Workbook> {
  const excel = await loadExcel();
  const workbook = new excel.Workbook();
  await workbook.xlsx.load(bytes as never);
  return workbook;
}

export function sheetNames(workbook: Workbook): string[] {
  return workbook.worksheets.map((sheet) => sheet.name);
}

export function sheet(workbook: Workbook, name: string): Worksheet {
  const found = workbook.getWorksheet(name);
  if (!found) throw new Error(`no sheet ${name}`);
  return found;
}

// The values of one row from column A to the given width; empty cells read as null.
export function rowValues(sheet: Worksheet, rowNumber: number, width: number): unknown[] {
  const row = sheet.getRow(rowNumber);
  return Array.from({ length: width }, (_, index) => row.getCell(index + 1).value ?? null);
}

export const fillOf = (cell: Cell): string | undefined =>
  cell.fill?.type === 'pattern' ? cell.fill.fgColor?.argb : undefined;

// The rows that carry the section fill, top to bottom.
export function sectionRowNumbers(sheet: Worksheet): number[] {
  const rows: number[] = [];
  sheet.eachRow((row, rowNumber) => {
    if (fillOf(row.getCell(1)) === 'FFE8F0F5') rows.push(rowNumber);
  });
  return rows;
}

// A 1 × 1 PNG; the sheet sizes images by the pixel size given with them.
export const pngDataUrl =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==';

// The writer takes seconds to load in node under load: it is loaded while the tests are
// collected, so no single test carries it.
await loadExcel();
