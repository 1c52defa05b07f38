import { describe, expect, it } from 'vitest';
import type { Session, SessionTrendPoint } from '../../api/records';
import { complianceTone, dashboardFigures, filteredSessions, stageStates } from './dashboardFigures';

const session = (id: string, status = 'IN_PROGRESS') => ({ id, status }) as Session;
const point = (id: string, pct: number) => ({ session_id: id, compliance_pct: pct }) as SessionTrendPoint;

describe('dashboard figures', () => {
  it('averages the offered sessions points, rounded half up', () => {
    const offered = [session('a'), session('b', 'CLOSED')];
    expect(dashboardFigures(offered, [point('a', 50), point('b', 75), point('hidden', 0)])).toEqual({
      total: 2,
      active: 1,
      completed: 1,
      averageCompliance: 63,
    });
    expect(complianceTone(63)).toBe('warning');
  });

  it('lists at most twelve sessions per filter', () => {
    const many = Array.from({ length: 15 }, (_, i) => session(`s${i}`, i % 2 ? 'CLOSED' : 'IN_PROGRESS'));
    expect(filteredSessions(many, 'all')).toHaveLength(12);
    expect(filteredSessions(many, 'active').map((s) => s.id)).toEqual(['s0', 's2', 's4', 's6', 's8', 's10', 's12', 's14']);
    expect(filteredSessions(many, 'closed').every((s) => s.status === 'CLOSED')).toBe(true);
  });

  it.each([
    ['STRUCTURE', ['done', 'done', 'active', 'pending']],
    ['PILE', ['active', 'pending', 'pending', 'pending']],
    ['ALL', ['pending', 'pending', 'pending', 'pending']],
    ['OTHER', ['pending', 'pending', 'pending', 'pending']],
  ])('stages at %s', (stage, states) => {
    expect(stageStates(stage)).toEqual(states);
  });
});
