import type { ChartImage } from '../reportTypes';
import { captureCharts } from './captureCharts';
import type { ChartPanelInputs } from './ChartPanel';
import { loadCaptureFonts } from './chartFonts';
import { ChartsUnavailable } from './chartsUnavailable';
import { drawChartPanel, type DrawnChartPanel } from './drawChartPanel';
import { heldLifetime } from './heldLifetime';

export interface ChartPanelHost {
  // The charts' images once the inputs have arrived and the charts are drawn; rejects with
  // ChartsUnavailable only when the inputs could not be loaded or the charts fail to draw.
  capture: () => Promise<ChartImage[]>;
  // The owner lets go; the panel goes once no capture holds it.
  close: () => void;
}

const noData = () => new ChartsUnavailable('the chart data did not load');

// The off-screen chart panel of one session, drawn as soon as its inputs arrive (null when
// they could not be loaded) and kept until closed. A capture holds it; one asked for after
// the close (a package's, once its dialog is answered) draws a panel of its own from the same
// inputs, so no capture depends on how long the view that opened it stays.
export function openChartPanel(inputs: Promise<ChartPanelInputs | null>): ChartPanelHost {
  // The capture's copy of the font is read while the user looks at the form.
  void loadCaptureFonts();
  const loaded = inputs.catch(() => null);
  const lifetime = heldLifetime(() =>
    // Not from inside the render of the view that lets go of it.
    setTimeout(() => shown.then((drawn) => drawn.remove(), () => {}), 0),
  );
  const shown: Promise<DrawnChartPanel> = loaded.then((data) => {
    if (!data) throw noData();
    if (!lifetime.alive()) throw new ChartsUnavailable('the chart panel was closed before its data arrived');
    return drawChartPanel(data);
  });
  shown.catch(() => {});

  async function captureOwn(): Promise<ChartImage[]> {
    const data = await loaded;
    if (!data) throw noData();
    const own = await drawChartPanel(data);
    try {
      return await captureCharts(own.panel);
    } finally {
      own.remove();
    }
  }

  return {
    async capture() {
      const release = lifetime.hold();
      if (!release) return captureOwn();
      try {
        return await captureCharts((await shown).panel);
      } finally {
        release();
      }
    },
    close: lifetime.close,
  };
}
