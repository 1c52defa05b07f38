import type * as ExcelJS from 'exceljs';

export type ExcelModule = typeof ExcelJS;

// The writer is large: it is fetched on the first export, never with the page.
export async function loadExcel(): Promise<ExcelModule> {
  const loaded = (await import('exceljs')) as ExcelModule & { default?: ExcelModule };
  return loaded.default ?? loaded;
}

export async function newWorkbook(creator: string): Promise<ExcelJS.Workbook> {
  const excel = await loadExcel();
  const workbook = new excel.Workbook();
  workbook.creator = creator;
  return workbook;
}

export async function workbookBytes(workbook: ExcelJS.Workbook): Promise<Uint8Array> {
  return new Uint8Array(await workbook.xlsx.writeBuffer());
}
