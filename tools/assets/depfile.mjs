// Lists the files and folders below a folder (skipping dot names, and the given names at
// the top) and writes them as a Ninja depfile, folders included so that added or removed
// files count as changes.
import { readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export function walk(dir, skip = new Set()) {
  const files = [];
  const dirs = [dir];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (entry.name.startsWith('.') || skip.has(entry.name)) continue;
    const path = join(dir, entry.name);
    if (entry.isDirectory()) {
      const sub = walk(path);
      files.push(...sub.files);
      dirs.push(...sub.dirs);
    } else if (entry.isFile()) {
      files.push(path);
    }
  }
  return { files, dirs };
}

const escape = (path) => path.replace(/([ #$\\])/g, '\\$1');

export function writeDepfile(depfile, output, inputs) {
  writeFileSync(depfile, `${escape(output)}: ${inputs.map(escape).join(' \\\n  ')}\n`);
}
