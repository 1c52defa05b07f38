import { create } from 'zustand';
import type { EvidenceSummaryItem, ResponseRow } from '../api/records';

export type FilterMode = 'ALL' | 'UNANSWERED' | 'NOT_MET' | 'MISSING_EVIDENCE';

export interface SessionState {
  responses: ResponseRow[];
  // The session whose answers `responses` holds; null until they are loaded.
  responsesSessionId: string | null;
  // Why the answers of a session could not be read; shown in place of its loading line.
  responsesFailure: { sessionId: string; text: string } | null;
  evidenceCounts: Record<string, number>;
  evidenceSummary: Record<string, EvidenceSummaryItem>;
  activeCategoryCode: string | null;
  activePartId: string | null;
  searchQuery: string;
  filterMode: FilterMode;
}

export interface SessionActions {
  setResponses: (sessionId: string, responses: ResponseRow[]) => void;
  setResponsesFailure: (sessionId: string, text: string) => void;
  updateResponse: (stableKey: string, row: ResponseRow) => void;
  setEvidenceSummary: (summary: Record<string, EvidenceSummaryItem>) => void;
  setActiveCategoryCode: (code: string | null) => void;
  setActivePartId: (partId: string | null) => void;
  setSearchQuery: (query: string) => void;
  setFilterMode: (mode: FilterMode) => void;
  reset: () => void;
}

export const initialSessionState: SessionState = {
  responses: [],
  responsesSessionId: null,
  responsesFailure: null,
  evidenceCounts: {},
  evidenceSummary: {},
  activeCategoryCode: null,
  activePartId: null,
  searchQuery: '',
  filterMode: 'ALL',
};

// The rows of the session named; undefined while the store holds another session's or none yet.
export function rowsOf(state: Pick<SessionState, 'responses' | 'responsesSessionId'>, sessionId: string | null): ResponseRow[] | undefined {
  return sessionId !== null && state.responsesSessionId === sessionId ? state.responses : undefined;
}

// Why the named session's answers could not be read; null while they load or once they have.
export function responsesFailureOf(state: Pick<SessionState, 'responsesFailure'>, sessionId: string | null): string | null {
  return sessionId !== null && state.responsesFailure?.sessionId === sessionId ? state.responsesFailure.text : null;
}

// The item's row in the session named: null when the store holds that session's rows without
// one, undefined while it holds another session's or none yet.
export function rowInSession(
  state: Pick<SessionState, 'responses' | 'responsesSessionId'>,
  sessionId: string | null,
  stableKey: string,
): ResponseRow | null | undefined {
  const rows = rowsOf(state, sessionId);
  return rows === undefined ? undefined : (latestRowOf(rows, stableKey) ?? null);
}

// Every row of the key goes; the new one is appended.
export function replaceResponse(responses: readonly ResponseRow[], stableKey: string, row: ResponseRow): ResponseRow[] {
  return [...responses.filter((r) => r.stable_key !== stableKey), row];
}

// The key's row; the last one should the list hold several.
export function latestRowOf(responses: readonly ResponseRow[], stableKey: string): ResponseRow | undefined {
  for (let i = responses.length - 1; i >= 0; i -= 1) if (responses[i].stable_key === stableKey) return responses[i];
  return undefined;
}

export function countsOf(summary: Record<string, EvidenceSummaryItem>): Record<string, number> {
  return Object.fromEntries(Object.entries(summary).map(([key, item]) => [key, item.count]));
}

export function summaryByKey(items: readonly EvidenceSummaryItem[]): Record<string, EvidenceSummaryItem> {
  return Object.fromEntries(items.map((item) => [item.stable_key, item]));
}

// The open session's answers and evidence, and where the checklist stands; one for the page.
export const useSessionStore = create<SessionState & SessionActions>()((set) => ({
  ...initialSessionState,
  setResponses: (responsesSessionId, responses) => set({ responsesSessionId, responses, responsesFailure: null }),
  setResponsesFailure: (sessionId, text) => set({ responsesFailure: { sessionId, text } }),
  updateResponse: (stableKey, row) => set((s) => ({ responses: replaceResponse(s.responses, stableKey, row) })),
  setEvidenceSummary: (evidenceSummary) => set({ evidenceSummary, evidenceCounts: countsOf(evidenceSummary) }),
  setActiveCategoryCode: (activeCategoryCode) => set({ activeCategoryCode }),
  setActivePartId: (activePartId) => set({ activePartId }),
  setSearchQuery: (searchQuery) => set({ searchQuery }),
  setFilterMode: (filterMode) => set({ filterMode }),
  reset: () => set(initialSessionState),
}));
