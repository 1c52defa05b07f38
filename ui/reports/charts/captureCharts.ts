import { domToCanvas } from 'modern-screenshot';
import type { ChartImage } from '../reportTypes';

// Every block marked with data-chart-id inside the panel, in document order, as a PNG at
// twice its CSS size on white. A block that fails to render is left out.
export async function captureCharts(panel: HTMLElement): Promise<ChartImage[]> {
  const images: ChartImage[] = [];
  for (const block of Array.from(panel.querySelectorAll<HTMLElement>('[data-chart-id]'))) {
    try {
      const canvas = await domToCanvas(block, {
        scale: 2,
        backgroundColor: '#ffffff',
        debug: false,
        fetch: { requestInit: { mode: 'cors' } },
      });
      images.push({
        name: block.dataset.chartId || 'chart',
        dataUrl: canvas.toDataURL('image/png'),
        width: canvas.width,
        height: canvas.height,
      });
    } catch (error) {
      console.warn('[ChartPanel] capture skipped a chart:', error);
    }
  }
  return images;
}
