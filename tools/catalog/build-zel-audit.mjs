#!/usr/bin/env node
// Builds ui/catalog-data/zel-audit-catalog.json (ZEL_AUDIT) from the tables in src/zel-audit/.
// Prints the items without a basis; refuses (exit 1) when an item cites a replaced document without
// saying so. `--check` compares instead of writing and exits 1 when the file is stale.
import { join } from 'node:path';
import { checklistDocument } from './checklist.mjs';
import { dataDir, isMain, loadTables, render, reviewAndWrite, tableFiles, toolDir } from './lib.mjs';

export const SOURCE_DIR = join(toolDir, 'src', 'zel-audit');
export const OUT_FILE = join(dataDir, 'zel-audit-catalog.json');

export async function buildDocument() {
  return checklistDocument({
    header: {
      code: 'VN-ZEL-AUDIT-2026',
      frameworkId: 'ZEL_AUDIT',
      nameVi: 'Bảng kiểm tra ZEL tại hiện trường',
      nameEn: 'ZEL field audit checklist',
    },
    versionLabel: '2026-07-01-v2.8.0',
    keyPrefix: 'VN-ZEL-AUDIT::2026-07-01::',
    sourceFile: 'tools/catalog/src/zel-audit/*.mjs',
    tables: await loadTables(SOURCE_DIR, tableFiles(SOURCE_DIR)),
  });
}

export async function build() {
  return { [OUT_FILE]: render(await buildDocument()) };
}

if (isMain(import.meta.url) && reviewAndWrite(await build(), process.argv.slice(2))) process.exitCode = 1;
