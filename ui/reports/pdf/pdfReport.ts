import type { ChartImage, ReportContext } from '../reportTypes';
import { pdfChartImages } from './pdfChartImages';
import { drawChartPages } from './pdfCharts';
import { drawCover } from './pdfCover';
import { drawDetailPages } from './pdfDetail';
import { drawDisclaimer } from './pdfDisclaimer';
import { fontFamily, hookRoboto, loadRobotoFiles, registerRoboto } from './pdfFonts';
import { drawOverview } from './pdfOverview';
import { stampPageFrames } from './pdfPageFrame';
import { pdfReportModel } from './pdfReportModel';

export interface PdfReportOptions {
  chartImages: readonly ChartImage[];
}

type WriterClass = typeof import('jspdf').jsPDF;

// Roboto has no Arabic letters, so the writer's Arabic shaping, which runs over every text
// drawn and every width measured, only costs time; it is taken out of the writer.
function dropArabicShaping(writer: WriterClass): void {
  const api = writer.API as WriterClass['API'] & { processArabic?: unknown };
  const shaping = api.processArabic;
  if (shaping === undefined) return;
  api.events = api.events.filter((event: unknown[]) => event[1] !== shaping);
  delete api.processArabic;
}

// The writer and its table plug-in are loaded with the first report, not with the page.
async function loadWriter() {
  const [{ jsPDF: writer }, { autoTable }, fonts] = await Promise.all([
    import('jspdf'),
    import('jspdf-autotable'),
    loadRobotoFiles(),
  ]);
  dropArabicShaping(writer);
  hookRoboto(writer, fonts);
  return { writer, autoTable, fonts };
}

// Loads the writer and the fonts ahead of the first report, e.g. when the reports view opens.
export async function preparePdfWriter(): Promise<void> {
  await loadWriter();
}

// The A4 report of one session, as the bytes of the file: cover, overview, details,
// charts, disclaimer, then the running header and footer.
export async function buildPdfReport(context: ReportContext, options: PdfReportOptions): Promise<Uint8Array> {
  const [{ writer, autoTable, fonts }, charts] = await Promise.all([loadWriter(), pdfChartImages(options.chartImages)]);
  const doc = new writer({ orientation: 'portrait', unit: 'mm', format: 'a4', compress: true, putOnlyUsedFonts: true });
  registerRoboto(doc, fonts);
  doc.setFont(fontFamily, 'normal');

  const model = pdfReportModel(context, new Date());
  drawCover(doc, model);
  drawOverview(doc, model);
  drawDetailPages(doc, autoTable, model);
  drawChartPages(doc, charts);
  drawDisclaimer(doc, model);
  stampPageFrames(doc, model);
  return new Uint8Array(doc.output('arraybuffer'));
}
