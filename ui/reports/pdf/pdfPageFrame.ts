import type { jsPDF } from 'jspdf';
import type { PdfReportModel } from './pdfReportModel';
import { colours, grey, leftMargin, pageHeight, pageWidth, pdfText, setTextStyle } from './pdfTheme';

// The running header and footer of every page but the cover, drawn once all pages exist.
export function stampPageFrames(doc: jsPDF, model: PdfReportModel): void {
  const total = doc.getNumberOfPages();
  const right = pageWidth - leftMargin;
  for (let page = 2; page <= total; page += 1) {
    doc.setPage(page);
    doc.setDrawColor(...colours.navy);
    doc.setLineWidth(0.3);
    doc.line(leftMargin, 10, right, 10);
    doc.line(leftMargin, pageHeight - 10, right, pageHeight - 10);
    setTextStyle(doc, { size: 7, colour: grey(100) });
    doc.text(pdfText(model.companyName), leftMargin, 8);
    doc.text(model.title, right, 8, { align: 'right' });
    doc.text(`Trang ${page} / ${total}`, pageWidth / 2, pageHeight - 6, { align: 'center' });
    doc.text(model.dateText, right, pageHeight - 6, { align: 'right' });
  }
}
