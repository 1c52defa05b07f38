import type { jsPDF } from 'jspdf';
import type { PdfReportModel } from './pdfReportModel';
import { drawMarkedText } from './pdfSymbols';
import {
  colours,
  grey,
  leftMargin,
  lineSpacing,
  pageWidth,
  pdfScoreColour,
  pdfText,
  setTextStyle,
  wholePercent,
  type Rgb,
} from './pdfTheme';

interface Card {
  label: string;
  value: string;
  colour: Rgb;
}

function drawCard(doc: jsPDF, card: Card, x: number, y: number): void {
  doc.setFillColor(...colours.pale);
  doc.roundedRect(x, y, 38, 24, 2, 2, 'F');
  doc.setDrawColor(...card.colour);
  doc.setLineWidth(0.8);
  doc.line(x, y, x, y + 24);
  setTextStyle(doc, { size: 14, bold: true, colour: card.colour });
  doc.text(card.value, x + 19, y + 11, { align: 'center' });
  setTextStyle(doc, { size: 7, colour: grey(100) });
  doc.text(card.label, x + 19, y + 19, { align: 'center' });
}

const barWidth = pageWidth - 2 * leftMargin;

// Page 2: score cards, completion, the executive summary and the evidence-gap notice.
export function drawOverview(doc: jsPDF, model: PdfReportModel): void {
  const { scores } = model;
  doc.addPage();
  setTextStyle(doc, { size: 14, bold: true, colour: colours.navy });
  doc.text('Tổng quan đánh giá', leftMargin, 20);
  doc.setDrawColor(...colours.navy);
  doc.setLineWidth(0.5);
  doc.line(leftMargin, 23, 80, 23);

  const cards: Card[] = [
    {
      label: 'Compliance',
      value: wholePercent(scores.weighted_compliance_pct),
      colour: pdfScoreColour(scores.weighted_compliance_pct),
    },
    { label: 'Hoàn thiện', value: wholePercent(scores.completion_pct), colour: colours.navy },
    { label: 'Critical', value: String(scores.risk_gaps.critical), colour: colours.red },
    { label: 'High', value: String(scores.risk_gaps.high), colour: colours.orange },
  ];
  cards.forEach((card, index) => drawCard(doc, card, leftMargin + index * 42, 35));

  let y = 71;
  setTextStyle(doc, { size: 8, colour: grey(80) });
  doc.text(`Đã đánh giá: ${scores.answered} / ${scores.total} hạng mục`, leftMargin, y);
  y += 4;
  doc.setFillColor(230, 230, 230);
  doc.roundedRect(leftMargin, y, barWidth, 4, 2, 2, 'F');
  if (scores.completion_pct > 0) {
    doc.setFillColor(...colours.green);
    doc.roundedRect(leftMargin, y, (barWidth * scores.completion_pct) / 100, 4, 2, 2, 'F');
  }
  y += 12;

  setTextStyle(doc, { size: 9, colour: grey(40) });
  const lines: string[] = doc.splitTextToSize(pdfText(model.summary), pageWidth - 36);
  const boxHeight = Math.max(lines.length * 5 + 16, 30);
  doc.setFillColor(...colours.pale);
  doc.roundedRect(leftMargin, y, barWidth, boxHeight, 2, 2, 'F');
  setTextStyle(doc, { size: 10, bold: true, colour: colours.navy });
  doc.text('Executive Summary', 20, y + 8);
  setTextStyle(doc, { size: 9, colour: grey(40) });
  const step = lineSpacing(doc);
  lines.forEach((line, index) => doc.text(line, 20, y + 16 + index * step));
  y += boxHeight + 8;

  if (model.evidenceGaps.length > 0) {
    doc.setFillColor(255, 248, 240);
    doc.setDrawColor(...colours.orange);
    doc.setLineWidth(0.8);
    doc.rect(leftMargin, y, barWidth, 14, 'FD');
    drawMarkedText(
      doc,
      `⚠ ${model.evidenceGaps.length} hạng mục đánh giá Đạt nhưng chưa có minh chứng.`,
      20,
      y + 9,
      { size: 9, colour: colours.orange },
    );
  }
}
