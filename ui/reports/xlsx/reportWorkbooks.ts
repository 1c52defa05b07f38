import type { ChartImage, ReportContext } from '../reportTypes';
import { reportBaseName } from '../utils';
import { auditChecklist, buildChecklistWorkbook, laborChecklist } from './checklistWorkbook';
import { exportConstructionExcel } from './constructionWorkbook';
import { buildGeneralWorkbook } from './generalWorkbook';
import { reportFramework } from './reportFacts';

// Which workbook a session's framework gets, for the Excel button and inside a package.

export interface SavedWorkbook {
  bytes: Uint8Array;
  fileName: string;
}

// The workbook that goes into a package as "Report.xlsx"; the general one without charts.
export function buildPackageWorkbook(context: ReportContext, paired?: ReportContext | null): Promise<Uint8Array> {
  switch (reportFramework(context)) {
    case 'CONSTRUCTION_LEGAL':
    case 'CONSTRUCTION_SITE':
    case 'CONSTRUCTION_CONTRACTOR':
      return exportConstructionExcel(context, paired);
    case 'LABOR_ETHIC':
      return buildChecklistWorkbook(context, laborChecklist);
    case 'ZEL_VN_AUDIT':
    case 'ZEL_AUDIT':
      return buildChecklistWorkbook(context, auditChecklist);
    default:
      return buildGeneralWorkbook(context);
  }
}

// The workbook of the Excel button with its proposed file name.
export async function buildExcelButtonWorkbook(
  context: ReportContext,
  paired: ReportContext | null | undefined,
  chartImages: readonly ChartImage[],
): Promise<SavedWorkbook> {
  const base = reportBaseName(context.company, context.session);
  switch (reportFramework(context)) {
    case 'CONSTRUCTION_LEGAL':
    case 'CONSTRUCTION_SITE':
      return { bytes: await exportConstructionExcel(context, paired), fileName: `${base}-bm02.xlsx` };
    case 'LABOR_ETHIC':
      return { bytes: await buildChecklistWorkbook(context, laborChecklist), fileName: `${base}-labor-ethic.xlsx` };
    case 'CONSTRUCTION_CONTRACTOR':
    case 'ZEL_VN_AUDIT':
    case 'ZEL_AUDIT':
      return { bytes: await buildChecklistWorkbook(context, auditChecklist), fileName: `${base}-zel-checklist.xlsx` };
    default:
      return { bytes: await buildGeneralWorkbook(context, { chartImages }), fileName: `${base}.xlsx` };
  }
}
