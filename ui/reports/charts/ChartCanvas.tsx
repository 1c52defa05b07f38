import { useEffect, useRef } from 'react';
import type { ChartConfiguration, ChartType } from 'chart.js';
import { chartFontsReady } from './chartFonts';
import { Chart } from './chartSetup';

// One chart drawn at a fixed CSS size, once the report font is ready or given up; redrawn
// whenever its configuration object changes.
export function ChartCanvas<T extends ChartType>({
  config,
  width,
  height,
}: {
  config: ChartConfiguration<T>;
  width: number;
  height: number;
}) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return undefined;
    let chart: Chart | null = null;
    let shown = true;
    void chartFontsReady().then(() => {
      if (shown) chart = new Chart(canvas, config as unknown as ChartConfiguration);
    });
    return () => {
      shown = false;
      chart?.destroy();
    };
  }, [config]);
  return <canvas ref={canvasRef} width={width} height={height} style={{ width, height, display: 'block' }} />;
}
