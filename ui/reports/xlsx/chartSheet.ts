import type { ImageRange, Workbook } from 'exceljs';
import type { ChartImage } from '../reportTypes';
import { putRow } from './sheetRows';
import { styles } from './sheetStyles';

export const chartSheetName = 'Dashboard Charts';

const firstImageRow = 3;
const maxColumns = 8;
const maxRows = 15;

// The cell range of one image (zero-based), from column A at `row`; 150 px a column, 40 px a row.
export function chartImageRange(image: Pick<ChartImage, 'width' | 'height'>, row: number) {
  const columns = Math.min(Math.ceil(image.width / 150), maxColumns);
  const rows = Math.min(Math.ceil(image.height / 40), maxRows);
  return { tl: { col: 0, row }, br: { col: columns, row: row + rows }, rows };
}

// The captured charts stacked down the sheet, two rows apart; nothing for an empty list.
export function addChartSheet(workbook: Workbook, images: readonly ChartImage[]): void {
  if (images.length === 0) return;
  const sheet = workbook.addWorksheet(chartSheetName);
  putRow(sheet, 1, ['Dashboard — Biểu đồ tổng quan'], styles.title14);
  let row = firstImageRow;
  for (const image of images) {
    const range = chartImageRange(image, row);
    const imageId = workbook.addImage({ base64: image.dataUrl, extension: 'png' });
    // The writer takes plain column/row anchors, though its types name its Anchor class.
    sheet.addImage(imageId, { tl: range.tl, br: range.br } as unknown as ImageRange);
    row += range.rows + 2;
  }
}
