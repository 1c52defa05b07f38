import { useMemo } from 'react';
import { responsesByKey } from '../../assessment/assessment';
import type { CatalogDocument } from '../../catalog/catalogTypes';
import { normaliseContext } from '../../catalog/scopeEngine';
import { useAppStore } from '../../stores/appStore';
import type { ResponseRow } from '../../api/records';
import { rowsOf, useSessionStore } from '../../stores/sessionStore';

const noRows: ResponseRow[] = [];

// The open session, its catalog, its scope and its answers by key, as the checklist and the
// navigator read them; each recomputed only when its inputs change. The answers are the open
// session's only: none, and `loaded` false, until they have loaded.
export function useChecklistSession() {
  const activeSessionId = useAppStore((s) => s.activeSessionId);
  const sessions = useAppStore((s) => s.sessions);
  const catalog = useAppStore((s) => s.catalog) as CatalogDocument | null;
  const held = useSessionStore((s) => rowsOf(s, activeSessionId));
  const loaded = held !== undefined;
  const responses = held ?? noRows;
  const session = useMemo(
    () => (activeSessionId ? (sessions.find((s) => s.id === activeSessionId) ?? null) : null),
    [activeSessionId, sessions],
  );
  const context = useMemo(
    () => (session ? normaliseContext(session.context_snapshot_json, session.framework_id) : null),
    [session],
  );
  const answers = useMemo(() => responsesByKey(responses), [responses]);
  return { activeSessionId, sessions, session, catalog, context, answers, loaded };
}
