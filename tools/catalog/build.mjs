#!/usr/bin/env node
// Builds every catalog generated here, in dependency order (ZEL_VN_AUDIT reads the VN_LAW and
// ZEL_AUDIT files), printing each one's items without a basis; a catalog with an item that cites a
// replaced document without saying so is refused (exit 1). `--check` compares instead of writing and
// exits 1 when any file is stale.
import { loadStatusLookup } from '../laws/register-status.mjs';
import { isMain, reviewAndWrite } from './lib.mjs';
import * as reportCatalog from './build-report-catalog.mjs';
import * as zelAudit from './build-zel-audit.mjs';
import * as zelVnAudit from './build-zel-vn-audit.mjs';
import * as laborEthic from './build-labor-ethic.mjs';

export const GENERATORS = [reportCatalog, zelAudit, zelVnAudit, laborEthic];

if (isMain(import.meta.url)) {
  let stale = 0;
  const lookup = loadStatusLookup();
  for (const generator of GENERATORS) stale += reviewAndWrite(await generator.build(), process.argv.slice(2), lookup);
  if (stale) process.exitCode = 1;
}
