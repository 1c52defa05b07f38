#!/usr/bin/env node
// Builds ui/catalog-data/labor-ethic-catalog.json (LABOR_ETHIC) from the tables in src/labor-ethic/.
// Prints the items without a basis; refuses (exit 1) when an item cites a replaced document without
// saying so. `--check` compares instead of writing and exits 1 when the file is stale.
import { join } from 'node:path';
import { checklistDocument } from './checklist.mjs';
import { dataDir, isMain, loadTables, render, reviewAndWrite, tableFiles, toolDir } from './lib.mjs';

export const SOURCE_DIR = join(toolDir, 'src', 'labor-ethic');
export const OUT_FILE = join(dataDir, 'labor-ethic-catalog.json');

export async function buildDocument() {
  return checklistDocument({
    header: {
      code: 'VN-LABOR-ETHIC-2026',
      frameworkId: 'LABOR_ETHIC',
      nameVi: 'Kiểm tra Lao động & Đạo đức',
      nameEn: 'Labor & Ethic Audit',
    },
    versionLabel: '2026-07-01-v2.8.0',
    keyPrefix: 'VN-LABOR-ETHIC::2026-07-01::',
    sourceFile: 'tools/catalog/src/labor-ethic/*.mjs',
    tables: await loadTables(SOURCE_DIR, tableFiles(SOURCE_DIR)),
  });
}

export async function build() {
  return { [OUT_FILE]: render(await buildDocument()) };
}

if (isMain(import.meta.url) && reviewAndWrite(await build(), process.argv.slice(2))) process.exitCode = 1;
