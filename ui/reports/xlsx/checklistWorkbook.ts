import { listEvidenceGaps } from '../data/evidenceGaps';
import type { ReportContext } from '../reportTypes';
import { addChecklistSheet, type ChecklistSheetOptions } from './checklistSheet';
import { newWorkbook, workbookBytes } from './excelModule';
import { addEvidenceWarningSheet } from './evidenceWarningSheet';

export const auditChecklist: ChecklistSheetOptions = { sheetName: 'ZEL CHECK LIST', sections: false };
export const laborChecklist: ChecklistSheetOptions = { sheetName: 'LABOR & ETHIC', sections: true };

// One checklist sheet, then the evidence warnings when there are any.
export async function buildChecklistWorkbook(context: ReportContext, options: ChecklistSheetOptions): Promise<Uint8Array> {
  const workbook = await newWorkbook('Kestrova v2.9');
  addChecklistSheet(workbook, context, options);
  addEvidenceWarningSheet(workbook, listEvidenceGaps(context).map((gap) => gap.title));
  return workbookBytes(workbook);
}
