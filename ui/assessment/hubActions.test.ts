import { describe, expect, it } from 'vitest';
import type { Session } from '../api/records';
import { closeSession, resumeSession, startFromCard, type HubDeps } from './hubActions';

function recorder(over: Partial<HubDeps> = {}) {
  const calls: string[] = [];
  const note = (name: string) => (...args: unknown[]) => {
    calls.push(`${name} ${args.map((a) => (typeof a === 'object' ? JSON.stringify(a) : String(a))).join(' ')}`.trim());
  };
  const deps: HubDeps = {
    api: {
      createSession: async (name, period, frameworkId) => {
        calls.push(`create ${name} ${period} ${frameworkId}`);
        return { id: 'new', framework_id: frameworkId } as Session;
      },
      listSessions: async () => [],
      updateSessionLifecycle: async (id, status) => {
        calls.push(`lifecycle ${id} ${status}`);
        return {} as Session;
      },
      updateSessionContext: async () => ({}) as Session,
    },
    loadCatalog: async (id) => ({ reports: [], id }),
    catalogForSession: async (s) => ({ reports: [], id: s.framework_id }),
    targets: {
      setActiveFramework: note('framework'),
      setActiveSession: note('session'),
      setCatalog: note('catalog'),
      setSessions: note('sessions'),
      setView: note('view'),
    },
    resetSessionStore: note('reset'),
    askYesNo: async () => true,
    log: note('log'),
    newId: () => 'id',
    ...over,
  };
  return { deps, calls };
}

describe('hub actions', () => {
  it('starts a session from a card and opens its checklist', async () => {
    const { deps, calls } = recorder();
    await startFromCard({ id: 'LABOR_ETHIC', name: 'Labor & Ethic Audit' }, '2026-03', deps, '[AssessmentCenter] Failed to start assessment:');
    expect(calls).toEqual([
      'create Labor & Ethic Audit — 2026-03 2026-03 LABOR_ETHIC',
      'reset',
      'framework LABOR_ETHIC',
      'session new',
      'catalog {"reports":[],"id":"LABOR_ETHIC"}',
      'sessions []',
      'view assessment',
    ]);
  });

  it('keeps a created session when its catalog fails and logs with the caller tag', async () => {
    const { deps, calls } = recorder({ loadCatalog: () => Promise.reject('no file') });
    await startFromCard({ id: 'ZEL_VN_AUDIT', name: 'ZEL' }, '2026-03', deps, '[AssessmentPicker] Failed to start assessment:');
    expect(calls).toEqual(['create ZEL — 2026-03 2026-03 ZEL_VN_AUDIT', 'log [AssessmentPicker] Failed to start assessment: no file']);
  });

  it('resumes a session without framework as ZEL_VN_AUDIT, the store reset first', async () => {
    const { deps, calls } = recorder();
    await resumeSession({ id: 'old', framework_id: null } as Session, deps);
    expect(calls).toEqual([
      'reset',
      'framework ZEL_VN_AUDIT',
      'session old',
      'catalog {"reports":[],"id":"ZEL_VN_AUDIT"}',
      'view assessment',
    ]);
  });

  it('closes only after a yes', async () => {
    const no = recorder({ askYesNo: async () => false });
    let marked = 0;
    await closeSession({ id: 's' } as Session, 'q', no.deps, () => (marked += 1));
    expect([no.calls, marked]).toEqual([[], 0]);
    const yes = recorder();
    await closeSession({ id: 's' } as Session, 'q', yes.deps, () => (marked += 1));
    expect([yes.calls, marked]).toEqual([['lifecycle s COMPLETED', 'sessions []'], 1]);
  });
});
