import { describe, expect, it } from 'vitest';
import { categoriesInPart, categoryLabel, listOrEmpty, reportsInCategory, reportsInPart, reportTitle } from './catalogAccessors';
import { catalogOf } from './testing/catalogFixture';

const catalog = catalogOf(['A|C1|P1', 'B|C2|P2', 'C|C1|P1', 'D|C3'], {
  categories: [
    { code: 'C1', nameVi: 'Nhóm một', nameEn: 'Group one', part: 'P1' },
    { code: 'C2', nameVi: 'Nhóm hai', nameEn: '  ', part: 'P2' },
    { code: 'C3', nameVi: 'Nhóm ba' },
  ],
});
const keys = (items: { stableKey: string }[]) => items.map((r) => r.stableKey);

describe('catalog accessors', () => {
  it('lists the items of a category and of a part in catalog order', () => {
    expect(keys(reportsInCategory(catalog, 'C1'))).toEqual(['A', 'C']);
    expect(keys(reportsInPart(catalog, 'P1'))).toEqual(['A', 'C']);
    expect(reportsInPart(catalog, 'NONE')).toEqual([]);
  });

  it.each([
    [undefined, ['C1', 'C2', 'C3']],
    [null, ['C1', 'C2', 'C3']],
    ['P1', ['C1', 'C3']],
    ['P9', ['C3']],
  ])('categoriesInPart(%s) gives %s', (partId, codes) => {
    expect(categoriesInPart(catalog, partId).map((c) => c.code)).toEqual(codes);
  });

  it.each([
    ['C1', 'vi', 'Nhóm một'],
    ['C1', 'en', 'Group one'],
    ['C2', 'en', 'Nhóm hai'],
    ['C3', 'en', 'Nhóm ba'],
    ['UNKNOWN', 'en', 'UNKNOWN'],
  ] as const)('categoryLabel of %s in %s is %s', (code, locale, label) => {
    expect(categoryLabel(catalog, code, locale)).toBe(label);
  });

  it.each([
    [{ titleEn: ' Annual report ' }, 'en', 'Annual report'],
    [{ titleEn: null }, 'en', 'Báo cáo năm'],
    [{ titleEn: 'Annual report' }, 'vi', 'Báo cáo năm'],
  ] as const)('reportTitle of %o in %s', (more, locale, title) => {
    expect(reportTitle({ stableKey: 'K', categoryCode: 'C', titleVi: 'Báo cáo năm', ...more }, locale)).toBe(title);
  });

  it('gives an empty list for none', () => {
    const list = ['a'];
    expect(listOrEmpty(list)).toBe(list);
    expect(listOrEmpty(null)).toEqual([]);
    expect(listOrEmpty(undefined)).toEqual([]);
  });
});
