import { parseStoredJson } from './storedJson';

// An older construction context ("construction-context-v1" or "-v2") with a named project.
export interface LegacyContextSnapshot {
  format: 'construction-context-v1' | 'construction-context-v2';
  created_at?: string;
  construction_phase?: string;
  project: { name: string; [member: string]: unknown };
  organization?: unknown;
  [member: string]: unknown;
}

const legacyFormats: readonly unknown[] = ['construction-context-v1', 'construction-context-v2'];

export function parseContextSnapshot(text: string | null | undefined): LegacyContextSnapshot | null {
  const parsed = parseStoredJson(text);
  if (typeof parsed !== 'object' || parsed === null) return null;
  const snapshot = parsed as Record<string, unknown>;
  const project = snapshot.project as { name?: unknown } | null | undefined;
  const named =
    typeof project === 'object' && project !== null && typeof project.name === 'string' && project.name !== '';
  return legacyFormats.includes(snapshot.format) && named ? (snapshot as LegacyContextSnapshot) : null;
}
