// Checks the front end's imports: a folder imports only itself and the folders after it in
// `uiLayers`, and no module comes back to itself through its imports. Type-only and lazy
// imports count like any other. Files at the root of `ui/` (the entry) and under `tests/`
// (which drive the built program) stand above every layer.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cycleFaults } from './cycles.mjs';

// Highest first: the shell shows the views, views use the report builders, and so on down to
// the command interface, which imports nothing of ours.
export const uiLayers = ['shell', 'views', 'reports', 'assessment', 'stores', 'catalog', 'components', 'i18n', 'api'];
const aboveLayers = new Set(['', 'tests']);
const skippedFolders = new Set(['node_modules', 'dist']);
const sourceExtensions = ['.ts', '.tsx', '.mjs', '.js'];

// The import scanner of the front end's own TypeScript: it reads every import form and skips
// comments and strings.
const ts = createRequire(fileURLToPath(new URL('../../ui/package.json', import.meta.url)))('typescript');

const isSource = (path) => sourceExtensions.some((ext) => path.endsWith(ext)) && !path.endsWith('.d.ts');

function* sourceFiles(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) {
      if (!skippedFolders.has(entry.name)) yield* sourceFiles(path);
    } else if (isSource(entry.name)) yield path;
  }
}

const isFile = (path) => existsSync(path) && statSync(path).isFile();

// The source file a relative import names, or null for a style sheet, data file or image.
function resolveImport(fromFile, specifier) {
  const base = join(dirname(fromFile), specifier);
  const candidates = [base, ...sourceExtensions.map((ext) => base + ext), ...sourceExtensions.map((ext) => join(base, `index${ext}`))];
  const found = candidates.find(isFile);
  return found && isSource(found) ? found : null;
}

// file -> Map(imported file -> the importing file), paths relative to the ui folder.
export function importGraph(uiDir) {
  const graph = new Map();
  for (const file of sourceFiles(uiDir)) {
    const from = relative(uiDir, file);
    const edges = new Map();
    for (const { fileName } of ts.preProcessFile(readFileSync(file, 'utf8'), true, true).importedFiles) {
      if (!fileName.startsWith('.')) continue;
      const target = resolveImport(file, fileName);
      if (target) edges.set(relative(uiDir, target), from);
    }
    graph.set(from, edges);
  }
  return graph;
}

const folderOf = (path) => (path.includes(sep) ? path.split(sep)[0] : '');

// Each import that climbs the order, each source folder with no place in it, and each cycle of files.
export function layerFaults(graph, layers = uiLayers) {
  const out = [];
  const unplaced = new Set();
  const rank = (folder) => layers.indexOf(folder);
  for (const [from, edges] of graph) {
    const fromFolder = folderOf(from);
    if (aboveLayers.has(fromFolder)) continue;
    if (rank(fromFolder) < 0) unplaced.add(fromFolder);
    for (const to of edges.keys()) {
      const toFolder = folderOf(to);
      if (toFolder === fromFolder) continue;
      if (aboveLayers.has(toFolder)) out.push(`${from} -> ${to}: ${fromFolder} imports the entry or a test`);
      else if (rank(toFolder) >= 0 && rank(toFolder) < rank(fromFolder)) {
        out.push(`${from} -> ${to}: ${fromFolder} imports ${toFolder}, which comes before it in the order`);
      }
    }
  }
  for (const folder of [...unplaced].sort()) out.push(`${folder}/: a source folder with no place in the layer order`);
  return [...out, ...cycleFaults(graph)];
}

export const uiFaults = (uiDir) => layerFaults(importGraph(uiDir)).map((line) => `ui: ${line}`);
