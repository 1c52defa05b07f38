#!/usr/bin/env node
// Builds ui/catalog-data/report-catalog.json (VN_LAW) from the tables in src/vn-law/.
// Prints the items without a basis; refuses (exit 1) when an item cites a replaced document without
// saying so. `--check` compares instead of writing and exits 1 when the file is stale.
import { join } from 'node:path';
import { PUBLISHER, dataDir, hashTables, isMain, loadTables, render, reviewAndWrite, tableFiles, toolDir } from './lib.mjs';

export const SOURCE_DIR = join(toolDir, 'src', 'vn-law');
export const OUT_FILE = join(dataDir, 'report-catalog.json');
const KEY_PREFIX = 'VN-RPT::2026-06-30::';

function citation(item) {
  if (item.refs.length === 0) return null;
  const cite = { document: item.cite ?? item.refs[0] };
  if (item.article) cite.article = item.article;
  return cite;
}

function reportsOf(table) {
  const rankByType = {};
  return table.items.map((item, index) => {
    rankByType[item.type] = (rankByType[item.type] ?? 0) + 1;
    return {
      stableKey: `${KEY_PREFIX}${table.sheetName}::${table.keySegment}-${item.type}-${rankByType[item.type]}`,
      categoryCode: table.code,
      sheetName: table.sheetName,
      sectionType: item.type,
      sequenceNo: item.seq === null ? null : index + 1,
      titleVi: item.vi,
      titleEn: item.en,
      applicableTo: item.applies ?? table.applies ?? null,
      frequency: item.freq ?? null,
      legalReferences: [...item.refs],
      formTemplate: item.form ?? null,
      recipient: item.recipient ?? null,
      retention: item.retention ?? null,
      notes: item.notes ?? null,
      legalCitation: citation(item),
    };
  });
}

export async function buildDocument() {
  const tables = await loadTables(SOURCE_DIR, tableFiles(SOURCE_DIR));
  const reports = tables.flatMap(({ table }) => reportsOf(table));
  return {
    catalog: {
      code: 'VN-REPORT-CATALOG-2026',
      frameworkId: 'VN_LAW',
      nameVi: 'Danh mục báo cáo và hồ sơ tuân thủ pháp luật ZEL Việt Nam',
      nameEn: 'Vietnam ZEL legal reporting and records catalog',
      publisher: PUBLISHER,
    },
    version: {
      versionLabel: '2026-07-01-v2.0.2',
      status: 'ACTIVE',
      reportCount: reports.length,
      sourceFile: 'tools/catalog/src/vn-law/*.mjs',
      sourceFileHash: hashTables(tables),
    },
    categories: tables.map(({ table }) => ({
      code: table.code,
      nameVi: table.nameVi,
      nameEn: table.nameEn,
      sheetName: table.sheetName,
      sortOrder: table.sortOrder,
    })),
    reports,
  };
}

export async function build() {
  return { [OUT_FILE]: render(await buildDocument()) };
}

if (isMain(import.meta.url) && reviewAndWrite(await build(), process.argv.slice(2))) process.exitCode = 1;
