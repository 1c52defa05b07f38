import { describe, expect, it } from 'vitest';
import type { SessionStats } from '../../api/records';
import { barName, categoryPoints, resultSlices, riskSlices, shareText, sliceLabel, sliceSum } from './chartData';

const labels = { positive: 'Đạt', negative: 'Gap', na: 'N/A', unanswered: 'Chưa trả lời' };
const stats = (yes: number, no: number, na: number, unanswered: number): SessionStats => ({
  total: yes + no + na + unanswered,
  pass_count: yes,
  fail_count: no,
  na_count: na,
  unanswered,
  compliance_pct: 0,
  yes_count: yes,
  no_count: no,
});

describe('result and risk slices', () => {
  it.each([
    ['all four', stats(5, 3, 2, 1), [['Đạt', 5, '#2d6a4f'], ['Gap', 3, '#c62828'], ['N/A', 2, '#5c6b7a'], ['Chưa trả lời', 1, '#e9a319']]],
    // Each category keeps its own colour when a slice before it is empty.
    ['pass and unanswered only', stats(4, 0, 0, 6), [['Đạt', 4, '#2d6a4f'], ['Chưa trả lời', 6, '#e9a319']]],
    ['nothing at all', stats(0, 0, 0, 0), []],
  ])('%s', (_name, input, expected) => {
    expect(resultSlices(input, labels).map((e) => [e.name, e.value, e.colour])).toEqual(expected);
  });

  it('risk slices drop empty levels and keep each level its colour', () => {
    expect(riskSlices({ critical: 0, high: 2, medium: 0, low: 1 }).map((e) => [e.name, e.value, e.colour])).toEqual([
      ['Cao (High)', 2, '#e65100'],
      ['Thấp (Low)', 1, '#5c6b7a'],
    ]);
    expect(riskSlices({ critical: 0, high: 0, medium: 0, low: 0 })).toEqual([]);
  });
});

describe('slice texts', () => {
  it('labels a slice with its value and whole share, and the table with one decimal', () => {
    const entries = resultSlices(stats(1, 2, 0, 0), labels);
    const sum = sliceSum(entries);
    expect(entries.map((e) => sliceLabel(e, sum))).toEqual(['Đạt: 1 (33%)', 'Gap: 2 (67%)']);
    expect(entries.map((e) => shareText(e.value, sum))).toEqual(['33.3%', '66.7%']);
    expect(shareText(0, 0)).toBe('—');
  });
});

describe('category points', () => {
  const categories = [
    { code: 'A', nameVi: 'An toàn lao động tại công trường', nameEn: 'Site safety' },
    { code: 'B', nameVi: 'Hóa chất' },
  ];

  it('names categories in Vietnamese, an unknown code by itself, values rounded in reply order', () => {
    const points = categoryPoints(
      [
        { code: 'B', yes_count: 1, applicable_count: 3, compliance_pct: 33.333 },
        { code: 'Z', yes_count: 1, applicable_count: 2, compliance_pct: 50 },
        { code: 'A', yes_count: 2, applicable_count: 3, compliance_pct: 66.667 },
      ],
      categories,
    );
    expect(points).toEqual([
      { name: 'Hóa chất', value: 33 },
      { name: 'Z', value: 50 },
      { name: 'An toàn lao động tại công trường', value: 67 },
    ]);
    expect(barName(points[2]!.name)).toBe('An toàn lao động tại');
  });
});
