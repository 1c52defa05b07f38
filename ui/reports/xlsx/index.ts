// The Excel reports. The writer itself loads on the first build, or earlier through loadExcel.
export { addChecklistSheet, type ChecklistSheetOptions } from './checklistSheet';
export { auditChecklist, buildChecklistWorkbook, laborChecklist } from './checklistWorkbook';
export { exportConstructionBm02Excel, exportConstructionExcel, exportConstructionWorkbook } from './constructionWorkbook';
export { buildGeneralWorkbook, type GeneralWorkbookOptions } from './generalWorkbook';
export { buildExcelButtonWorkbook, buildPackageWorkbook, type SavedWorkbook } from './reportWorkbooks';
export { loadExcel } from './excelModule';
