import type { jsPDF } from 'jspdf';
import { disclaimerParagraphs, disclaimerTitle, reportVersion } from '../data/reportTexts';
import type { PdfReportModel } from './pdfReportModel';
import { drawMarkedText } from './pdfSymbols';
import { colours, grey, leftMargin, lineSpacing, setTextStyle, type TextStyle } from './pdfTheme';

const paragraphStyle: TextStyle = { size: 10, colour: grey(30) };

// The disclaimer pages: title, six paragraphs, version and date.
export function drawDisclaimer(doc: jsPDF, model: PdfReportModel): void {
  doc.addPage();
  let y = 22;
  setTextStyle(doc, { size: 14, bold: true, colour: colours.navy });
  doc.text(disclaimerTitle, leftMargin, y);
  y += 12;
  for (const paragraph of disclaimerParagraphs) {
    if (y > 250) {
      doc.addPage();
      y = 22;
    }
    setTextStyle(doc, paragraphStyle);
    const step = lineSpacing(doc);
    const lines = paragraph.flatMap((line): string[] => doc.splitTextToSize(line, 180));
    lines.forEach((line, index) => drawMarkedText(doc, line, leftMargin, y + index * step, paragraphStyle));
    y += lines.length * 5 + 8;
  }
  setTextStyle(doc, { size: 9, colour: grey(80) });
  doc.text(`Phiên bản: ${reportVersion}`, leftMargin, y);
  doc.text(`Ngày tạo: ${model.dateText}`, leftMargin, y + 6);
}
