import { useLayoutEffect, useRef } from 'react';
import type { ChartConfiguration, ChartType } from 'chart.js';
import { Chart } from './chartSetup';

// One chart drawn at a fixed CSS size in the commit that shows it (the charts do not animate),
// redrawn whenever its configuration object changes.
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
  useLayoutEffect(() => {
    const chart = new Chart(canvasRef.current!, config as unknown as ChartConfiguration);
    return () => chart.destroy();
  }, [config]);
  return <canvas ref={canvasRef} width={width} height={height} style={{ width, height, display: 'block' }} />;
}
