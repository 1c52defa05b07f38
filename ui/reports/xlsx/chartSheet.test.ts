import { describe, expect, it } from 'vitest';
import { chartImageRange } from './chartSheet';
import { buildGeneralWorkbook } from './generalWorkbook';
import { mixedContext, pngDataUrl, readWorkbook, sheet, workbookTimeoutMs } from './testing/workbookFixtures';

describe('chart sheet', () => {
  it.each([
    [800, 300, 6, 8],
    [1600, 480, 8, 12],
    [2000, 1000, 8, 15],
    [150, 40, 1, 1],
  ])('an image of %i × %i px spans %i columns and %i rows', (width, height, columns, rows) => {
    expect(chartImageRange({ width, height }, 3)).toEqual({
      tl: { col: 0, row: 3 },
      br: { col: columns, row: 3 + rows },
      rows,
    });
  });

  it('stacks the images from the fourth row, each two rows below the previous one', async () => {
    const images = [
      { name: 'a', width: 1600, height: 480 },
      { name: 'b', width: 800, height: 300 },
      { name: 'c', width: 2000, height: 1000 },
    ].map((image) => ({ ...image, dataUrl: pngDataUrl }));
    const workbook = await readWorkbook(await buildGeneralWorkbook(mixedContext(), { chartImages: images }));
    const charts = sheet(workbook, 'Dashboard Charts');
    expect(charts.getCell('A1').value).toBe('Dashboard — Biểu đồ tổng quan');
    expect(charts.getCell('A1').font).toMatchObject({ bold: true, size: 14 });
    const ranges = charts.getImages().map(({ range }) => [
      range.tl.nativeCol,
      range.tl.nativeRow,
      range.br.nativeCol,
      range.br.nativeRow,
    ]);
    expect(ranges).toEqual([
      [0, 3, 8, 15],
      [0, 17, 6, 25],
      [0, 27, 8, 42],
    ]);
    const media = charts.getImages().map(({ imageId }) => workbook.getImage(Number(imageId)));
    expect(media.map((image) => image.extension)).toEqual(['png', 'png', 'png']);
  }, workbookTimeoutMs);
});
