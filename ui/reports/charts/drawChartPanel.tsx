import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ChartPanel, type ChartPanelInputs } from './ChartPanel';
import { chartFontsReady } from './chartFonts';
import { ChartsUnavailable } from './chartsUnavailable';

export interface DrawnChartPanel {
  panel: HTMLElement;
  remove: () => void;
}

// The chart panel in a root of its own beside the page, its charts drawn when this resolves:
// once the report font has settled it is rendered in one synchronous commit. Rejects with
// ChartsUnavailable when the charts fail to draw.
export async function drawChartPanel(inputs: ChartPanelInputs): Promise<DrawnChartPanel> {
  await chartFontsReady();
  const container = document.createElement('div');
  document.body.append(container);
  let failure: unknown = null;
  const root = createRoot(container, {
    onUncaughtError: (error) => {
      failure = error;
    },
  });
  const remove = () => {
    root.unmount();
    container.remove();
  };
  flushSync(() => root.render(<ChartPanel {...inputs} />));
  const panel = container.querySelector<HTMLElement>('.chart-panel');
  if (failure !== null || !panel) {
    remove();
    console.error('[ChartPanel] the charts failed to draw:', failure);
    throw new ChartsUnavailable(`the charts failed to draw: ${String(failure)}`);
  }
  return { panel, remove };
}
