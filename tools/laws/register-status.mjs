// Status of the register's documents by code, for the checks that refuse a
// citation of a replaced or expired document made without saying so.
//
// A row (of the register or of a catalog) may cite such a document on purpose,
// e.g. for a transition rule; its notes then hold CITES_OLD_MARKER, best
// followed by the reason: "Cố ý dẫn văn bản cũ: áp dụng theo lộ trình chuyển tiếp".

import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const CITES_OLD_MARKER = 'Cố ý dẫn văn bản cũ';

export const REGISTER_FILE = resolve(dirname(fileURLToPath(import.meta.url)), '../../ui/catalog-data/laws-index.json');

const splitCodes = (v) => String(v ?? '').split(';').map((s) => s.trim()).filter(Boolean);

// code -> { status, supersededBy: [codes] } for the legal documents and the
// standards (the libraries that own a document's status).
export function statusLookup(index) {
  const lookup = new Map();
  for (const d of index.documents) {
    if (d.schema !== 'VBQPPL' && d.schema !== 'TCVN') continue;
    lookup.set(d.code, { status: d.status, supersededBy: splitCodes(d.cols?.supersededBy) });
  }
  return lookup;
}

export function loadStatusLookup(file = REGISTER_FILE) {
  return statusLookup(JSON.parse(readFileSync(file, 'utf8')));
}

// Replaced, repealed or expired: no longer to be applied.
export const isReplaced = (entry) => entry?.status === 'REPEALED';

export const citesOldOnPurpose = (notes) => String(notes ?? '').normalize('NFC').includes(CITES_OLD_MARKER);

const glued = /[\p{L}\p{N}]/u;

// Codes of the lookup that a text names, each standing on its own
// ("45/2020/NĐ-CP" is not named by "145/2020/NĐ-CP").
export function codesIn(text, lookup) {
  const t = String(text ?? '').normalize('NFC').replace(/\s+/g, ' ');
  if (!t) return [];
  const found = [];
  for (const code of lookup.keys()) {
    for (let at = t.indexOf(code); at >= 0; at = t.indexOf(code, at + 1)) {
      if (!glued.test(t[at - 1] ?? '') && !glued.test(t[at + code.length] ?? '')) {
        found.push(code);
        break;
      }
    }
  }
  return found;
}

// Replaced documents among the codes a row cites; empty when the row says it
// cites them on purpose.
export function replacedCitations(codes, notes, lookup) {
  if (citesOldOnPurpose(notes)) return [];
  return [...new Set(codes)].filter((c) => isReplaced(lookup.get(c)));
}
