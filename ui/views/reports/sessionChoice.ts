import type { Session } from '../../api/records';

export function sessionsNewestFirst(sessions: readonly Session[]): Session[] {
  return [...sessions].sort((a, b) => (a.updated_at < b.updated_at ? 1 : a.updated_at > b.updated_at ? -1 : 0));
}

// The most recently updated session that is not closed, else the most recent of all.
export function latestOpenSession(sessions: readonly Session[]): Session | null {
  const ordered = sessionsNewestFirst(sessions);
  return ordered.find((session) => session.status !== 'CLOSED') ?? ordered[0] ?? null;
}
