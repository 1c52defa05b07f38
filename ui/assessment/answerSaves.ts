import type { ResponseRow } from '../api/records';
import { rowInSession, useSessionStore } from '../stores/sessionStore';
import { createItemSaveQueue } from './itemSaveQueue';

// The page's one line of saves per item: the checklist's answers and the context panel's forms.
export const answerSaveQueue = createItemSaveQueue();

// The row the checklist holds for the item: null when it holds the session's answers without
// one, undefined when it holds another session's or none yet.
export function shownRow(sessionId: string, stableKey: string): ResponseRow | null | undefined {
  return rowInSession(useSessionStore.getState(), sessionId, stableKey);
}

// A reply row goes to the checklist only while it holds that row's session.
export function storeRow(row: ResponseRow) {
  const store = useSessionStore.getState();
  if (row.session_id === store.responsesSessionId) store.updateResponse(row.stable_key, row);
}
