import { describe, expect, it } from 'vitest';
import type { Session } from '../../api/records';
import { latestOpenSession, sessionsNewestFirst } from './sessionChoice';

const session = (id: string, updated: string, status = 'IN_PROGRESS') => ({ id, updated_at: updated, status }) as Session;

describe('the session the reports view starts on', () => {
  it.each([
    ['the newest open one over a newer closed one', [session('a', '2026-01-01T00:00:00+00:00'), session('b', '2026-03-01T00:00:00+00:00', 'CLOSED'), session('c', '2026-02-01T00:00:00+00:00')], 'c'],
    ['the newest of all when every one is closed', [session('a', '2026-01-01T00:00:00+00:00', 'CLOSED'), session('b', '2026-03-01T00:00:00+00:00', 'CLOSED')], 'b'],
    ['none without sessions', [], null],
  ])('%s', (_case, sessions, expected) => {
    expect(latestOpenSession(sessions)?.id ?? null).toBe(expected);
  });

  it('lists sessions newest first', () => {
    const list = [session('a', '2026-01-01T00:00:00+00:00'), session('b', '2026-03-01T00:00:00+00:00'), session('c', '2026-02-01T00:00:00+00:00')];
    expect(sessionsNewestFirst(list).map((s) => s.id)).toEqual(['b', 'c', 'a']);
  });
});
