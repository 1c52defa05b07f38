// Type-checks and builds the front end into OUT, then writes STAMP and its depfile.
// Usage: node build_ui.mjs UI_DIR OUT_DIR STAMP DEPFILE
import { execFileSync } from 'node:child_process';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { walk, writeDepfile } from './depfile.mjs';

const [uiDir, outDir, stamp, depfile] = process.argv.slice(2);
if (!depfile) {
  console.error('usage: build_ui.mjs UI_DIR OUT_DIR STAMP DEPFILE');
  process.exit(2);
}

// Served beside the build's output by the embedding step, or not front-end input at all.
const notInputs = new Set(['node_modules', 'dist', 'catalog-data', 'manual-test', 'scripts']);

rmSync(stamp, { force: true });
const run = (script, args) => execFileSync(process.execPath, [join(uiDir, 'node_modules', script), ...args], { cwd: uiDir, stdio: 'inherit' });
try {
  run('typescript/bin/tsc', ['--noEmit', '-p', '.']);
  run('vite/bin/vite.js', ['build', '--logLevel', 'warn', '--outDir', outDir, '--emptyOutDir']);
} catch {
  process.exit(1);
}

const { files, dirs } = walk(uiDir, notInputs);
writeDepfile(depfile, stamp, [...dirs, ...files]);
writeFileSync(stamp, '');
