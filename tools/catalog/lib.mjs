// Shared helpers of the catalog generators: paths, rendering, hashing and the write/check step.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, relative } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { loadStatusLookup } from '../laws/register-status.mjs';
import { reportReviews } from './review.mjs';

export const toolDir = dirname(fileURLToPath(import.meta.url));
export const repoRoot = join(toolDir, '..', '..');
export const dataDir = join(repoRoot, 'ui', 'catalog-data');
export const PUBLISHER = 'Kestrova — Ban biên soạn nội dung ZEL';

export const render = (doc) => JSON.stringify(doc, null, 2) + '\n';
export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
export const rel = (path) => relative(repoRoot, path).split('\\').join('/');
export const pad3 = (n) => String(n).padStart(3, '0');

// Table files of a source folder, in catalog order (their names start with a two-digit position).
export const tableFiles = (dir) => readdirSync(dir).filter((f) => /^\d\d-.*\.mjs$/.test(f)).sort();

// Loads the default exports of table modules, in the given order, with their file bytes.
export async function loadTables(dir, files) {
  const tables = [];
  for (const file of files) {
    const path = join(dir, file);
    const mod = await import(pathToFileURL(path).href);
    tables.push({ path, bytes: readFileSync(path), table: mod.default });
  }
  return tables;
}

// SHA-256 over the concatenated bytes of a catalog's table files, in table order.
export const hashTables = (tables) => sha256(Buffer.concat(tables.map((t) => t.bytes)));

// Writes each { path: text } output, or with `--check` reports the stale ones; returns how many are stale.
export function writeOrCheck(outputs, argv) {
  const check = argv.includes('--check');
  let stale = 0;
  for (const [path, text] of Object.entries(outputs)) {
    if (check) {
      const current = existsSync(path) ? readFileSync(path, 'utf8') : null;
      if (current !== text) {
        console.error(`${rel(path)} is not current: run the generator without --check`);
        stale++;
      }
    } else {
      writeFileSync(path, text);
      console.log(`wrote ${rel(path)}`);
    }
  }
  return stale;
}

// Prints the review of the catalog outputs, then writes or checks them unless one cites a replaced
// document without saying so; returns how many outputs are stale or refused.
export function reviewAndWrite(outputs, argv, lookup = loadStatusLookup()) {
  const refused = reportReviews(Object.entries(outputs).map(([path, text]) => [basename(path), JSON.parse(text)]), lookup);
  return refused || writeOrCheck(outputs, argv);
}

export const isMain = (metaUrl) => process.argv[1] && fileURLToPath(metaUrl) === process.argv[1];
