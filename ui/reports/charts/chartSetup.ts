import {
  ArcElement,
  BarController,
  BarElement,
  CategoryScale,
  Chart,
  DoughnutController,
  Filler,
  Legend,
  LinearScale,
  LineElement,
  PieController,
  PointElement,
  RadarController,
  RadialLinearScale,
  Tooltip,
  type Plugin,
} from 'chart.js';
import { chartFontFamily } from './chartFonts';

// Only the parts the report charts draw with, so the chunk stays small.
Chart.register(
  ArcElement,
  BarController,
  BarElement,
  CategoryScale,
  DoughnutController,
  Filler,
  Legend,
  LinearScale,
  LineElement,
  PieController,
  PointElement,
  RadarController,
  RadialLinearScale,
  Tooltip,
);

// Captures run at twice the CSS size; the canvases are drawn at that density already.
Chart.defaults.devicePixelRatio = 2;
Chart.defaults.animation = false;
Chart.defaults.font.family = chartFontFamily;

// The label on one line when it fits beside the pie; else its words wrapped to the room,
// the figures after the last ": " on a line of their own.
function labelLines(ctx: CanvasRenderingContext2D, label: string, room: number): string[] {
  const split = label.lastIndexOf(': ');
  if (ctx.measureText(label).width <= room || split < 0) return [label];
  const lines: string[] = [];
  let line = '';
  for (const word of label.slice(0, split + 1).split(' ')) {
    const longer = line === '' ? word : `${line} ${word}`;
    if (line !== '' && ctx.measureText(longer).width > room) {
      lines.push(line);
      line = word;
    } else {
      line = longer;
    }
  }
  lines.push(line, label.slice(split + 2));
  return lines;
}

// Each slice's label outside the pie, joined to it by a short line.
export function sliceLabelPlugin(labels: readonly string[]): Plugin<'pie' | 'doughnut'> {
  return {
    id: 'sliceLabels',
    afterDatasetsDraw(chart) {
      const { ctx } = chart;
      const arcs = chart.getDatasetMeta(0).data as unknown as ArcElement[];
      ctx.save();
      ctx.font = `10px ${Chart.defaults.font.family}`;
      ctx.fillStyle = '#333';
      ctx.strokeStyle = '#888';
      ctx.lineWidth = 1;
      arcs.forEach((arc, index) => {
        // An arc's x and y are the centre of its pie.
        const { x, y, startAngle, endAngle, outerRadius } = arc.getProps(
          ['x', 'y', 'startAngle', 'endAngle', 'outerRadius'],
          true,
        ) as { x: number; y: number; startAngle: number; endAngle: number; outerRadius: number };
        const middle = (startAngle + endAngle) / 2;
        const cos = Math.cos(middle);
        const sin = Math.sin(middle);
        const edge = { x: x + cos * outerRadius, y: y + sin * outerRadius };
        const bend = { x: x + cos * (outerRadius + 12), y: y + sin * (outerRadius + 12) };
        const right = cos >= 0;
        const end = { x: bend.x + (right ? 8 : -8), y: bend.y };
        ctx.beginPath();
        ctx.moveTo(edge.x, edge.y);
        ctx.lineTo(bend.x, bend.y);
        ctx.lineTo(end.x, end.y);
        ctx.stroke();
        ctx.textAlign = right ? 'left' : 'right';
        ctx.textBaseline = 'middle';
        const textX = end.x + (right ? 2 : -2);
        const room = right ? chart.width - textX : textX;
        const lines = labelLines(ctx, labels[index] ?? '', room);
        lines.forEach((line, at) => ctx.fillText(line, textX, end.y + (at - (lines.length - 1) / 2) * 12));
      });
      ctx.restore();
    },
  };
}

export { Chart };
