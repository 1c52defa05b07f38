// Review of generated catalogs: which items name no basis, and which cite a document that the legal
// register marks superseded (replaced, repealed or expired, or with a successor in force now or from a
// later date) without saying that they do so on purpose.
import { codesIn, replacementsText, supersededCitations } from '../laws/register-status.mjs';

// Label of an item whose basis is good practice rather than a document; the standard follows it.
export const GOOD_PRACTICE = 'Thực hành tốt theo';

// "(thay thế Nghị định 15/2021/NĐ-CP)" names the document that the cited one replaced: context, not a citation.
const REPLACED_MENTION = /\(thay thế [^)]*\)/gu;

// An item has a basis when it references a document, or its notes give one: a construction source
// reference ("REF: …") or the good-practice label.
export function hasBasis(report) {
  if (report.legalReferences.length > 0) return true;
  const notes = report.notes ?? '';
  return /^REF: \S/.test(notes) || notes.startsWith(GOOD_PRACTICE);
}

// Register documents that an item cites: its references, its citation, and the codes its texts name.
export function citedCodes(report, lookup) {
  const texts = [report.titleVi, report.notes, report.formTemplate].map((t) => (t ?? '').replace(REPLACED_MENTION, ''));
  const codes = [...report.legalReferences, report.legalCitation?.document, ...texts.flatMap((t) => codesIn(t, lookup))];
  return [...new Set(codes.filter(Boolean))];
}

// { items, withoutBasis, replaced: [{ stableKey, codes }], onPurpose } of one catalog document:
// replaced lists the refused items, onPurpose counts the items that cite a superseded document and say so.
export function reviewCatalog(doc, lookup) {
  const replaced = [];
  let onPurpose = 0;
  for (const r of doc.reports) {
    const found = supersededCitations(citedCodes(r, lookup), r.notes, lookup);
    if (found.refused.length > 0) replaced.push({ stableKey: r.stableKey, codes: found.refused });
    if (found.onPurpose.length > 0) onPurpose++;
  }
  return { items: doc.reports.length, withoutBasis: doc.reports.filter((r) => !hasBasis(r)).length, replaced, onPurpose };
}

// Prints the review of each named catalog document; returns how many cite superseded documents unmarked.
export function reportReviews(docs, lookup, log = console) {
  let refused = 0;
  for (const [name, doc] of docs) {
    const { items, withoutBasis, replaced, onPurpose } = reviewCatalog(doc, lookup);
    log.log(`${name}: ${items} items, ${withoutBasis} without a basis, ${onPurpose} citing a superseded document on purpose, ${replaced.length} citing one without saying so`);
    for (const { stableKey, codes } of replaced) {
      log.error(`${name}: ${stableKey} cites ${replacementsText(codes, lookup)}: cite the current document, or say in the notes that the old one is cited on purpose`);
    }
    if (replaced.length > 0) refused++;
  }
  return refused;
}
