import type { CatalogDocument, CatalogItem } from '../catalogTypes';

const writtenMembers = [
  'stableKey',
  'categoryCode',
  'sheetName',
  'sectionType',
  'sequenceNo',
  'titleVi',
  'applicableTo',
  'frequency',
  'legalReferences',
  'formTemplate',
  'recipient',
  'retention',
  'notes',
  'weight',
  'riskCategory',
  'legalCitation',
];

// A catalog file as the core writes it back from a stored library: only the members it keeps,
// a header and version of its own, modules without parts, industry tags null.
export function asLibraryDocument(file: CatalogDocument, name = 'Official library'): CatalogDocument {
  const reports = file.reports.map((report) => {
    const written: Record<string, unknown> = { industryTags: null };
    for (const member of writtenMembers) written[member] = report[member] ?? null;
    return written as CatalogItem;
  });
  return {
    catalog: {
      code: 'VN-COMPLIANCE-LIB',
      frameworkId: file.catalog.frameworkId ?? null,
      nameVi: name,
      nameEn: 'Compliance Library',
      publisher: 'Brellum / Ostrel',
    },
    version: { versionLabel: '1.0', status: 'ACTIVE', reportCount: reports.length },
    categories: file.categories.map(({ code, nameVi, nameEn, sheetName, sortOrder }) => ({
      code,
      nameVi,
      nameEn,
      sheetName,
      sortOrder,
    })),
    reports,
  };
}
