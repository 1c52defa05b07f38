import { afterEach, describe, expect, it } from 'vitest';
import { setCurrentLocale } from '../../i18n/locale';
import { disclaimerParagraphs, evidenceGapSentence, resultText, riskLabel } from './reportTexts';

describe('report texts', () => {
  afterEach(() => setCurrentLocale('vi'));

  it.each([
    ['PASS', 'Đạt'],
    ['FAIL', 'Không đạt'],
    ['PARTIAL', 'Một phần'],
    ['N_A', 'N/A'],
    [null, 'Chưa trả lời'],
    ['', 'Chưa trả lời'],
    ['YES', 'Chưa trả lời'],
    ['toString', 'Chưa trả lời'],
  ])('result of %s', (value, text) => {
    setCurrentLocale('en');
    expect(resultText(value)).toBe(text);
  });

  it.each([
    ['CRITICAL', 'Rất cao', 'Critical'],
    ['HIGH', 'Cao', 'High'],
    ['MEDIUM', 'Trung bình', 'Medium'],
    ['LOW', 'Thấp', 'Low'],
    [null, 'Trung bình', 'Medium'],
    ['', 'Trung bình', 'Medium'],
    ['SEVERE', '', ''],
    ['constructor', '', ''],
  ])('risk label of %s', (risk, vi, en) => {
    expect(riskLabel(risk)).toBe(vi);
    setCurrentLocale('en');
    expect(riskLabel(risk)).toBe(en);
  });

  it('writes the evidence-gap sentence with its count first', () => {
    expect(evidenceGapSentence(3)).toMatch(/^3 hạng mục đánh giá Đạt\/Có nhưng chưa có file minh chứng đính kèm\. /);
  });

  it('keeps six disclaimer paragraphs with their empty lines', () => {
    expect(disclaimerParagraphs.map((lines) => lines.length)).toEqual([3, 6, 5, 3, 3, 3]);
    expect(disclaimerParagraphs[0][1]).toBe('');
  });
});
