import type { jsPDF } from 'jspdf';
import { reportVersion } from '../data/reportTexts';
import type { PdfReportModel } from './pdfReportModel';
import { drawMarkedText } from './pdfSymbols';
import {
  colours,
  grey,
  lineSpacing,
  pageHeight,
  pageWidth,
  pdfScoreColour,
  pdfText,
  setTextStyle,
  wholePercent,
  type TextStyle,
} from './pdfTheme';

const notice =
  'TÀI LIỆU NỘI BỘ — Chỉ sử dụng cho mục đích tự đánh giá. Không thay thế kết luận của cơ quan có thẩm quyền.';

const centre = pageWidth / 2;

function centred(doc: jsPDF, text: string, y: number, style: TextStyle): void {
  setTextStyle(doc, style);
  doc.text(pdfText(text), centre, y, { align: 'center' });
}

// Page 1: bands, product, title, company box, score circle, date and notice.
export function drawCover(doc: jsPDF, model: PdfReportModel): void {
  const { session } = model.context;
  const score = model.scores.weighted_compliance_pct;
  const scoreColour = pdfScoreColour(score);

  doc.setFillColor(...colours.navy);
  doc.rect(0, 0, pageWidth, 6, 'F');

  centred(doc, 'Kestrova', 40, { size: 22, bold: true, colour: colours.navy });
  centred(doc, `Phiên bản ${reportVersion}`, 50, { size: 11, colour: grey(100) });
  doc.setDrawColor(...colours.navy);
  doc.setLineWidth(0.5);
  doc.line(40, 58, pageWidth - 40, 58);

  centred(doc, model.title, 78, { size: 18, bold: true, colour: grey(30) });
  centred(doc, model.subtitle, 90, { size: 12, colour: grey(80) });

  doc.setFillColor(...colours.pale);
  doc.roundedRect(30, 110, pageWidth - 60, 40, 3, 3, 'F');
  centred(doc, model.companyName, 126, { size: 16, bold: true, colour: grey(30) });
  centred(doc, `Phiên đánh giá: ${session.name}`, 138, { size: 11, colour: grey(80) });
  centred(doc, `Kỳ: ${session.period_label}`, 146, { size: 11, colour: grey(80) });

  doc.setDrawColor(...scoreColour);
  doc.setLineWidth(3);
  doc.circle(centre, 185, 28, 'S');
  centred(doc, wholePercent(score), 189, { size: 28, bold: true, colour: scoreColour });
  centred(doc, 'Compliance Score', 223, { size: 10, colour: grey(80) });
  drawMarkedText(
    doc,
    `${model.scores.compliance_tier_emoji} ${model.scores.compliance_tier_label}`,
    centre,
    231,
    { size: 10, colour: grey(80) },
    'center',
  );

  centred(doc, `Ngày xuất: ${model.dateText}`, pageHeight - 40, { size: 10, colour: grey(100) });
  setTextStyle(doc, { size: 8, colour: grey(150) });
  const step = lineSpacing(doc);
  doc.splitTextToSize(notice, pageWidth - 40).forEach((line: string, index: number) => {
    doc.text(line, centre, pageHeight - 20 + index * step, { align: 'center' });
  });

  doc.setFillColor(...colours.navy);
  doc.rect(0, pageHeight - 6, pageWidth, 6, 'F');
}
