import type { EvidenceBundle, EvidenceRow } from '../../api/records';

// The answer's files that no listed bundle holds, in the answer's order.
export function filesOutsideBundles(files: readonly EvidenceRow[], bundles: readonly EvidenceBundle[]): EvidenceRow[] {
  const bundled = new Set(bundles.flatMap((bundle) => bundle.items.map((item) => item.id)));
  return files.filter((file) => !bundled.has(file.id));
}
