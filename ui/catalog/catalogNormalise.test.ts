import { describe, expect, it } from 'vitest';
import { filterCatalogForFramework, normaliseCatalog } from './catalogNormalise';
import { catalogOf } from './testing/catalogFixture';
import { shippedCatalog } from './testing/shippedFiles';

const keys = (catalog: { reports: { stableKey: string }[] }) => catalog.reports.map((r) => r.stableKey);

describe('normaliseCatalog', () => {
  it('keeps the first item of a repeated key and counts what is kept', () => {
    const catalog = catalogOf(['A|C1', 'B|C1', 'A|C2']);
    catalog.reports[2].titleVi = 'later';
    const normalised = normaliseCatalog(catalog);
    expect(keys(normalised)).toEqual(['A', 'B']);
    expect(normalised.reports[0].titleVi).toBe('Mục A');
    expect(normalised.version.reportCount).toBe(2);
    // Only retired items thin the categories.
    expect(normalised.categories.map((c) => c.code)).toEqual(['C1', 'C2']);
  });

  it('gives a catalog without repeats or retired items back as it is', () => {
    const catalog = catalogOf(['A|C1', 'B|C2']);
    catalog.categories.push({ code: 'EMPTY', nameVi: 'Trống' });
    expect(normaliseCatalog(catalog)).toBe(catalog);
  });

  it('drops retired items, the categories left empty, and recounts the parts', () => {
    const catalog = catalogOf(
      ['A|ATLD|LEGAL', 'B|VSLD-IND|LEGAL', 'C|LEGAL-VSLD-IND|LEGAL', 'VN::v::MTLD::1|ENV|CHECKLIST', 'D|ENV|CHECKLIST'],
      { parts: [{ id: 'LEGAL', itemCount: 3 }, { id: 'CHECKLIST', itemCount: 2 }, { id: 'EMPTY', itemCount: 0 }] },
    );
    catalog.categories.push({ code: 'UNUSED', nameVi: 'Không dùng' });
    const normalised = normaliseCatalog(catalog);
    expect(keys(normalised)).toEqual(['A', 'D']);
    expect(normalised.categories.map((c) => c.code)).toEqual(['ATLD', 'ENV']);
    expect(normalised.catalog.parts?.map((p) => [p.id, p.itemCount])).toEqual([
      ['LEGAL', 1],
      ['CHECKLIST', 1],
      ['EMPTY', 0],
    ]);
    expect(normalised.version.reportCount).toBe(2);
    expect(catalog.reports).toHaveLength(5);
  });
});

describe('filterCatalogForFramework', () => {
  const mixed = catalogOf(
    [
      'VN-RPT::2026-06-30::01_ATLD::ATLD-PERIODIC-1|ATLD|LEGAL',
      'VN-ZEL-AUDIT::2026-07-01::ATVSLD::001|ATVSLD|CHECKLIST',
      'VN-LABOR-ETHIC::2026-07-01::SEC-A::001|SEC-A',
      'OTHER::1|SEC-B',
      'VN-CONST-LEGAL::v::FIRE-DOC::001|FIRE-DOC|FIRE',
      'VN-CONST-SITE::v::SITE-PILE::001|SITE-PILE|PILE',
      'VN-CONST-CONTR::v::CONTR-ATLD::001|CONTR-ATLD|ATLD',
    ],
    { parts: [{ id: 'LEGAL' }, { id: 'CHECKLIST' }, { id: 'FIRE' }, { id: 'PILE' }, { id: 'ATLD' }] },
  );

  it.each([
    ['LABOR_ETHIC', ['VN-LABOR-ETHIC::2026-07-01::SEC-A::001']],
    ['CONSTRUCTION_LEGAL', ['VN-CONST-LEGAL::v::FIRE-DOC::001']],
    ['CONSTRUCTION_SITE', ['VN-CONST-SITE::v::SITE-PILE::001']],
    ['CONSTRUCTION_CONTRACTOR', ['VN-CONST-CONTR::v::CONTR-ATLD::001']],
    ['ZEL_VN_AUDIT', keys(mixed).filter((k) => !k.startsWith('VN-LABOR-ETHIC::'))],
    ['ZEL_AUDIT', keys(mixed).filter((k) => !k.startsWith('VN-LABOR-ETHIC::'))],
    ['VN_LAW', keys(mixed).filter((k) => !k.startsWith('VN-LABOR-ETHIC::') && k !== 'OTHER::1')],
    ['ANY_OTHER', keys(mixed)],
  ])('%s keeps its own keys', (frameworkId, kept) => {
    const filtered = filterCatalogForFramework(mixed, frameworkId);
    expect(keys(filtered)).toEqual(kept);
    expect(filtered.catalog.frameworkId).toBe(frameworkId);
    expect(filtered.version.reportCount).toBe(kept.length);
    expect(filtered.categories.map((c) => c.code)).toEqual([...new Set(filtered.reports.map((r) => r.categoryCode))]);
  });

  it('keeps the parts its items name, or all parts when none would stay', () => {
    expect(filterCatalogForFramework(mixed, 'CONSTRUCTION_SITE').catalog.parts?.map((p) => p.id)).toEqual(['PILE']);
    expect(filterCatalogForFramework(mixed, 'LABOR_ETHIC').catalog.parts?.map((p) => p.id)).toEqual([
      'LEGAL',
      'CHECKLIST',
      'FIRE',
      'PILE',
      'ATLD',
    ]);
    expect(filterCatalogForFramework(catalogOf(['A|X']), 'VN_LAW').catalog).not.toHaveProperty('parts');
  });

  it.each([
    ['CONSTRUCTION_LEGAL', ['LABOR-DOC'], ['LABOR'], 486],
    ['CONSTRUCTION_SITE', ['SITE-ENV', 'SITE-ACCESS'], ['ENV'], 590],
  ])('drops the empty categories and parts of the shipped %s catalog', (frameworkId, goneCategories, goneParts, count) => {
    const file = shippedCatalog(frameworkId);
    const filtered = filterCatalogForFramework(normaliseCatalog(file), frameworkId);
    const gone = <T,>(before: T[], after: T[]) => before.filter((x) => !after.includes(x));
    expect(gone(file.categories.map((c) => c.code), filtered.categories.map((c) => c.code))).toEqual(goneCategories);
    expect(gone(file.catalog.parts!.map((p) => p.id), filtered.catalog.parts!.map((p) => p.id))).toEqual(goneParts);
    expect(filtered.reports).toHaveLength(count);
  });
});
