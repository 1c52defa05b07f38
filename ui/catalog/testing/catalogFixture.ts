import type { CatalogCategory, CatalogDocument, CatalogItem, CatalogPart } from '../catalogTypes';

// A small catalog: items are "key:category:part" (part may be left out).
export function catalogOf(
  items: string[],
  more: { parts?: CatalogPart[]; categories?: CatalogCategory[] } = {},
): CatalogDocument {
  const reports: CatalogItem[] = items.map((spec) => {
    const [stableKey, categoryCode, part] = spec.split('|');
    return { stableKey, categoryCode, titleVi: `Mục ${stableKey}`, legalReferences: [], ...(part ? { part } : {}) };
  });
  const codes = [...new Set(reports.map((r) => r.categoryCode))];
  return {
    catalog: {
      code: 'TEST',
      frameworkId: 'TEST',
      nameVi: 'Thử',
      nameEn: 'Test',
      ...(more.parts ? { parts: more.parts } : {}),
    },
    version: { versionLabel: 'v1', status: 'ACTIVE', reportCount: reports.length },
    categories: more.categories ?? codes.map((code) => ({ code, nameVi: `Nhóm ${code}`, nameEn: `Group ${code}` })),
    reports,
  };
}
