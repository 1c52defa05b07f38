import type { EvidenceRow, EvidenceSummaryItem } from '../../api/records';
import { summaryByKey } from '../../stores/sessionStore';

type Log = (...data: unknown[]) => void;

export interface AttachDeps {
  attachEvidence: (responseId: string, sourcePath: string) => Promise<EvidenceRow>;
  log: Log;
}

// One at a time, in order; a failed file is logged and skipped.
export async function attachPaths(responseId: string, paths: readonly string[], deps: AttachDeps): Promise<EvidenceRow[]> {
  const attached: EvidenceRow[] = [];
  for (const path of paths) {
    try {
      attached.push(await deps.attachEvidence(responseId, path));
    } catch (error) {
      deps.log('[EvidenceDropZone] Attach failed:', error);
    }
  }
  return attached;
}

export interface SummaryDeps {
  sessionEvidenceSummary: (sessionId: string) => Promise<EvidenceSummaryItem[]>;
  setEvidenceSummary: (summary: Record<string, EvidenceSummaryItem>) => void;
}

// The checklist's counts follow the files; a failed reload leaves them as they were.
export async function refreshSummary(sessionId: string | null, deps: SummaryDeps): Promise<void> {
  if (!sessionId) return;
  try {
    deps.setEvidenceSummary(summaryByKey(await deps.sessionEvidenceSummary(sessionId)));
  } catch {
    // the counts stay as they were
  }
}

// The first image of a paste; the others are ignored.
export function firstPastedImage(items: ArrayLike<{ type: string }>): number {
  for (let i = 0; i < items.length; i += 1) if (items[i].type.startsWith('image/')) return i;
  return -1;
}

export const logError = (...data: unknown[]) => console.error(...data);
