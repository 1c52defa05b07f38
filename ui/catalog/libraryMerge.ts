import type { CatalogDocument, CatalogItem } from './catalogTypes';

// Members of a catalog file's items that a stored library does not keep.
const fileOnlyMembers = ['part', 'titleEn', 'partNameVi', 'groupLabel', 'assessmentMode'] as const;

// The library's items in the library's order and wording, with the file's header, parts,
// category names and version; each item gets back, by stable key, what only the file holds.
export function mergeLibraryCatalog(
  library: CatalogDocument,
  file: CatalogDocument | null,
  frameworkId: string,
): CatalogDocument {
  const base = file ?? library;
  const fileItems = new Map((file?.reports ?? []).map((report) => [report.stableKey, report]));
  const reports = library.reports.map((report) => withFileMembers(report, fileItems.get(report.stableKey)));
  return {
    ...base,
    catalog: { ...base.catalog, frameworkId },
    categories: base.categories.length > 0 ? base.categories : library.categories,
    reports,
    version: { ...base.version, reportCount: reports.length },
  };
}

function withFileMembers(report: CatalogItem, fileItem: CatalogItem | undefined): CatalogItem {
  const merged: Record<string, unknown> = { ...report, legalReferences: report.legalReferences ?? [] };
  for (const member of fileOnlyMembers) {
    if (merged[member] == null && fileItem?.[member] !== undefined) merged[member] = fileItem[member];
  }
  return merged as CatalogItem;
}
