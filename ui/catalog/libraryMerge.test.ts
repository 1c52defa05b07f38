import { describe, expect, it } from 'vitest';
import { mergeLibraryCatalog } from './libraryMerge';

// What the decision names: the members a stored library drops and the merge brings back.
const fileOnlyMembers = ['part', 'titleEn', 'partNameVi', 'groupLabel', 'assessmentMode'];
import { catalogOf } from './testing/catalogFixture';
import { asLibraryDocument } from './testing/libraryDocument';
import { shippedCatalog } from './testing/shippedFiles';

describe('mergeLibraryCatalog', () => {
  it("takes the library's items, in its order and wording, with the file's header, categories and version", () => {
    const file = catalogOf(['A|C1|P1', 'B|C1|P1', 'C|C2|P2'], { parts: [{ id: 'P1' }, { id: 'P2' }] });
    const library = asLibraryDocument(file);
    library.reports = [library.reports[2], { ...library.reports[0], titleVi: 'Sửa trong thư viện' }];
    library.categories = [];
    const merged = mergeLibraryCatalog(library, file, 'CONSTRUCTION_SITE');
    expect(merged.reports.map((r) => [r.stableKey, r.titleVi, r.part])).toEqual([
      ['C', 'Mục C', 'P2'],
      ['A', 'Sửa trong thư viện', 'P1'],
    ]);
    expect(merged.catalog).toEqual({ ...file.catalog, frameworkId: 'CONSTRUCTION_SITE' });
    expect(merged.categories).toBe(file.categories);
    expect(merged.version).toEqual({ ...file.version, reportCount: 2 });
  });

  it.each(['ZEL_VN_AUDIT', 'LABOR_ETHIC', 'CONSTRUCTION_LEGAL', 'CONSTRUCTION_SITE', 'CONSTRUCTION_CONTRACTOR', 'VN_LAW'])(
    'gives every %s item back, by stable key, the members only the file holds',
    (frameworkId) => {
      const file = shippedCatalog(frameworkId);
      const merged = mergeLibraryCatalog(asLibraryDocument(file), file, frameworkId);
      const fileOnly = (report: Record<string, unknown>) =>
        Object.fromEntries(fileOnlyMembers.filter((m) => report[m] !== undefined).map((m) => [m, report[m]]));
      expect(merged.reports.map(fileOnly)).toEqual(file.reports.map(fileOnly));
    },
  );

  it('keeps what the library holds over the file, and items the file lacks as the library has them', () => {
    const file = catalogOf(['A|C1|P1']);
    file.reports[0].titleEn = 'From the file';
    const library = asLibraryDocument(catalogOf(['A|C1', 'CUSTOM::C1::1|C1']));
    library.reports[0].part = 'LIBRARY';
    const merged = mergeLibraryCatalog(library, file, 'X');
    expect(merged.reports.map((r) => [r.stableKey, r.part, r.titleEn])).toEqual([
      ['A', 'LIBRARY', 'From the file'],
      ['CUSTOM::C1::1', undefined, undefined],
    ]);
  });

  it('gives absent legal references as an empty list', () => {
    const library = asLibraryDocument(catalogOf(['A|C1']));
    library.reports[0].legalReferences = null;
    expect(mergeLibraryCatalog(library, null, 'X').reports[0].legalReferences).toEqual([]);
  });

  it("stands on the library alone without a file, and takes the library's categories when the file has none", () => {
    const library = asLibraryDocument(catalogOf(['A|C1']));
    expect(mergeLibraryCatalog(library, null, 'LABOR_ETHIC')).toMatchObject({
      catalog: { code: 'VN-COMPLIANCE-LIB', frameworkId: 'LABOR_ETHIC' },
      categories: library.categories,
      version: { reportCount: 1 },
    });
    const fileWithoutCategories = { ...catalogOf(['A|C1']), categories: [] };
    expect(mergeLibraryCatalog(library, fileWithoutCategories, 'X').categories).toBe(library.categories);
  });
});
