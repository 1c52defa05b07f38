import { describe, expect, it, vi } from 'vitest';
import type { Session } from '../../api/records';
import { activeSessions, homeTitle, recentSessions } from './homeLists';
import { resumeSession } from './resumeSession';

const session = (id: string, status: string, updated_at: string, framework_id: string | null = 'ZEL_VN_AUDIT') =>
  ({ id, name: id, status, updated_at, framework_id, period_label: '07/2026' }) as Session;

describe('activeSessions', () => {
  it('shows at most the first three unfinished sessions of offered frameworks, in list order', () => {
    const sessions = [
      session('a', 'IN_PROGRESS', '5'),
      session('law', 'IN_PROGRESS', '5', 'VN_LAW'),
      session('closed', 'CLOSED', '5'),
      session('b', 'IN_PROGRESS', '4'),
      session('none', 'IN_PROGRESS', '4', null),
      session('c', 'DRAFT', '3'),
      session('d', 'IN_PROGRESS', '2'),
      session('e', 'IN_PROGRESS', '1'),
    ];
    expect(activeSessions(sessions).map((s) => s.id)).toEqual(['a', 'b', 'c']);
  });

  it('is empty when every session is closed', () => {
    expect(activeSessions([session('x', 'CLOSED', '1')])).toEqual([]);
  });
});

describe('recentSessions', () => {
  it('sorts offered sessions by update stamp, newest first, five at most, keeping ties in order', () => {
    const sessions = [
      session('old', 'CLOSED', '2026-01-01T00:00:00+00:00'),
      session('new', 'IN_PROGRESS', '2026-07-01T00:00:00+00:00'),
      session('law', 'IN_PROGRESS', '2026-12-01T00:00:00+00:00', 'VN_LAW'),
      session('tie1', 'IN_PROGRESS', '2026-03-01T00:00:00+00:00'),
      session('tie2', 'CLOSED', '2026-03-01T00:00:00+00:00'),
      session('mid', 'IN_PROGRESS', '2026-05-01T00:00:00+00:00'),
      session('older', 'IN_PROGRESS', '2025-01-01T00:00:00+00:00'),
    ];
    expect(recentSessions(sessions).map((s) => s.id)).toEqual(['new', 'mid', 'tie1', 'tie2', 'old']);
  });

  it('leaves the store list as it was', () => {
    const sessions = [session('a', 'CLOSED', '1'), session('b', 'CLOSED', '2')];
    recentSessions(sessions);
    expect(sessions.map((s) => s.id)).toEqual(['a', 'b']);
  });
});

describe('homeTitle', () => {
  it.each([
    ['Chào buổi sáng', 'ABC Manufacturing', 'Chào buổi sáng, ABC Manufacturing'],
    ['Good Morning', null, 'Good Morning, there'],
    ['Good Morning', '', 'Good Morning, there'],
  ])('%s with %j reads %s', (greeting, name, title) => {
    expect(homeTitle(greeting, name)).toBe(title);
  });
});

describe('resumeSession', () => {
  const targets = () => ({ setActiveFramework: vi.fn(), setActiveSession: vi.fn(), setCatalog: vi.fn(), setView: vi.fn() });

  it('opens the checklist with the session catalog', async () => {
    const t = targets();
    const catalog = { reports: [] };
    await resumeSession(session('s1', 'IN_PROGRESS', '1', null), async () => catalog, t);
    expect(t.setActiveFramework).toHaveBeenCalledWith(null);
    expect(t.setActiveSession).toHaveBeenCalledWith('s1');
    expect(t.setCatalog).toHaveBeenCalledWith(catalog);
    expect(t.setView).toHaveBeenCalledWith('assessment');
  });

  it('logs a failed catalog and changes nothing', async () => {
    const t = targets();
    const log = vi.fn();
    const error = new Error('no catalog');
    await resumeSession(session('s1', 'IN_PROGRESS', '1'), () => Promise.reject(error), t, log);
    expect(log).toHaveBeenCalledWith('[HomeView] Resume session error:', error);
    for (const target of Object.values(t)) expect(target).not.toHaveBeenCalled();
  });
});
