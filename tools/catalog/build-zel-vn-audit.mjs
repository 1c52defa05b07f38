#!/usr/bin/env node
// Builds ui/catalog-data/zel-vn-audit-catalog.json (ZEL_VN_AUDIT) from the shipped VN_LAW catalog
// (part LEGAL) and ZEL_AUDIT catalog (part CHECKLIST); items keep their stable keys.
// Prints the items without a basis; refuses (exit 1) when an item cites a replaced document without
// saying so. `--check` compares instead of writing and exits 1 when the file is stale.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PUBLISHER, dataDir, isMain, rel, render, reviewAndWrite } from './lib.mjs';

export const OUT_FILE = join(dataDir, 'zel-vn-audit-catalog.json');
export const PARTS = [
  { id: 'LEGAL', nameVi: 'Tuân thủ pháp luật VN', nameEn: 'VN legal compliance', codePrefix: 'LEGAL-', file: join(dataDir, 'report-catalog.json') },
  { id: 'CHECKLIST', nameVi: 'Bảng kiểm tra ZEL', nameEn: 'ZEL field checklist', codePrefix: 'CHK-', file: join(dataDir, 'zel-audit-catalog.json') },
];

function partReport(part, report) {
  const { stableKey, categoryCode, assessmentMode, groupLabel, ...rest } = report;
  const out = { stableKey, categoryCode: part.codePrefix + categoryCode, ...rest, part: part.id, assessmentMode: 'PASS_FAIL' };
  if (groupLabel !== undefined) out.groupLabel = groupLabel;
  return out;
}

export function buildDocument(sources = PARTS.map((p) => JSON.parse(readFileSync(p.file, 'utf8')))) {
  const categories = [];
  const reports = [];
  const parts = PARTS.map((part, i) => {
    const source = sources[i];
    for (const c of source.categories) {
      categories.push({ code: part.codePrefix + c.code, nameVi: c.nameVi, nameEn: c.nameEn, sheetName: c.sheetName, sortOrder: c.sortOrder, part: part.id });
    }
    reports.push(...source.reports.map((r) => partReport(part, r)));
    return { id: part.id, nameVi: part.nameVi, nameEn: part.nameEn, itemCount: source.reports.length };
  });
  return {
    catalog: {
      code: 'VN-ZEL-VN-AUDIT-2026',
      frameworkId: 'ZEL_VN_AUDIT',
      nameVi: 'Kiểm tra ZEL Việt Nam',
      nameEn: 'ZEL Vietnam Audit',
      publisher: PUBLISHER,
      parts,
    },
    version: {
      versionLabel: '2026-07-01-v2.9.0',
      status: 'ACTIVE',
      reportCount: reports.length,
      sourceFiles: PARTS.map((p) => rel(p.file)),
    },
    categories,
    reports,
  };
}

export async function build() {
  return { [OUT_FILE]: render(buildDocument()) };
}

if (isMain(import.meta.url) && reviewAndWrite(await build(), process.argv.slice(2))) process.exitCode = 1;
