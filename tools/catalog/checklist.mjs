// Builds a checklist catalog (every item AUDIT, no legal references) from grouped category tables.
import { PUBLISHER, hashTables, pad3 } from './lib.mjs';

// Item numbers run from 1 in table order, skipping the numbers a table lists as retired.
export function numberItems(table) {
  const retired = new Set(table.retired ?? []);
  let next = 1;
  const rows = [];
  for (const group of table.groups) {
    for (const [vi, en] of group.items) {
      while (retired.has(next)) next++;
      rows.push({ no: next++, vi, en, group: group.label });
    }
  }
  return rows;
}

function reportsOf(keyPrefix, table) {
  return numberItems(table).map((row) => ({
    stableKey: `${keyPrefix}${table.code}::${pad3(row.no)}`,
    categoryCode: table.code,
    sheetName: table.code,
    sectionType: 'AUDIT',
    sequenceNo: row.no,
    titleVi: row.vi,
    titleEn: row.en,
    applicableTo: null,
    frequency: null,
    legalReferences: [],
    formTemplate: null,
    recipient: null,
    retention: null,
    notes: row.group,
    legalCitation: null,
    assessmentMode: 'PASS_FAIL',
    groupLabel: row.group,
  }));
}

export function checklistDocument({ header, versionLabel, keyPrefix, sourceFile, tables }) {
  const reports = tables.flatMap(({ table }) => reportsOf(keyPrefix, table));
  return {
    catalog: { ...header, publisher: PUBLISHER },
    version: {
      versionLabel,
      status: 'ACTIVE',
      reportCount: reports.length,
      sourceFile,
      sourceFileHash: hashTables(tables),
    },
    categories: tables.map(({ table }, index) => ({
      code: table.code,
      nameVi: table.nameVi,
      nameEn: table.nameEn,
      sheetName: table.code,
      sortOrder: index,
    })),
    reports,
  };
}
