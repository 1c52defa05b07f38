import { describe, expect, it } from 'vitest';
import type { Session } from '../api/records';
import { buildConstructionContext, wizardDefaults, wizardReducer, type WizardAction } from './constructionWizard';
import { startConstruction, type HubDeps } from './hubActions';

const run = (...actions: WizardAction[]) => actions.reduce(wizardReducer, wizardDefaults);
const now = new Date('2026-03-05T08:09:10.123Z');

describe('wizard steps', () => {
  it('moves between the six steps without leaving them', () => {
    expect(run({ kind: 'back' }).step).toBe(0);
    expect(run(...Array.from({ length: 9 }, () => ({ kind: 'next' }) as const)).step).toBe(5);
  });

  it('resets the template to the full checklist when the new type does not offer it', () => {
    const scaffold = run({ kind: 'template', template: 'SCAFFOLD' });
    expect(wizardReducer(scaffold, { kind: 'type', type: 'LEGAL' }).template).toBe('FULL_CHECKLIST');
    const fire = run({ kind: 'template', template: 'FIRE_SAFETY' });
    expect(wizardReducer(fire, { kind: 'type', type: 'LEGAL' }).template).toBe('FIRE_SAFETY');
  });

  it('drops an emptied scope field', () => {
    const state = run(
      { kind: 'scope', key: 'block', value: 'A' },
      { kind: 'scope', key: 'zone', value: 'Bắc' },
      { kind: 'scope', key: 'block', value: '' },
    );
    expect(state.scope).toEqual({ zone: 'Bắc' });
  });
});

describe('the context', () => {
  it('holds the choices in their fixed order', () => {
    const state = run(
      { kind: 'stage', stage: 'STRUCTURE' },
      { kind: 'type', type: 'LEGAL' },
      { kind: 'mode', mode: 'FOLLOW_UP' },
      { kind: 'objective', objective: 'HANDOVER' },
      { kind: 'scope', key: 'contractor', value: 'ABC' },
    );
    const context = buildConstructionContext(state, now);
    expect(JSON.stringify(context)).toBe(
      JSON.stringify({
        format: 'construction-assessment-v3',
        created_at: '2026-03-05T08:09:10.123Z',
        construction_stage: 'STRUCTURE',
        assessment_type: 'LEGAL',
        assessment_mode: 'FOLLOW_UP',
        template_id: 'FULL_CHECKLIST',
        scope: { contractor: 'ABC' },
        active_parts: ['PROJECT', 'ORGANIZATION', 'ATLD', 'EQUIPMENT', 'FIRE'],
        framework_id: 'CONSTRUCTION_LEGAL',
        campaign_objective: 'HANDOVER',
      }),
    );
  });
});

// A core that records the sessions it creates.
function fakeDeps() {
  const created: { name: string; period: string; frameworkId: string; context: Record<string, unknown> }[] = [];
  const opened: string[] = [];
  const logged: unknown[][] = [];
  const sessions: Session[] = [];
  const deps: HubDeps = {
    api: {
      createSession: async (name, periodLabel, frameworkId, contextSnapshotJson) => {
        const session = { id: `s${created.length + 1}`, name, framework_id: frameworkId } as Session;
        created.push({ name, period: periodLabel, frameworkId: frameworkId ?? '', context: JSON.parse(contextSnapshotJson ?? 'null') });
        sessions.push(session);
        return session;
      },
      listSessions: async () => sessions,
      updateSessionLifecycle: async () => ({}) as Session,
      updateSessionContext: async () => ({}) as Session,
    },
    loadCatalog: async () => ({ reports: [] }),
    catalogForSession: async (s) => ({ reports: [], for: s.framework_id }),
    targets: {
      setActiveFramework: (id) => opened.push(`framework ${id}`),
      setActiveSession: (id) => opened.push(`session ${id}`),
      setCatalog: (c) => opened.push(`catalog ${String(c?.for)}`),
      setSessions: (list) => opened.push(`sessions ${list.length}`),
      setView: (view) => opened.push(`view ${view}`),
    },
    resetSessionStore: () => opened.push('reset'),
    askYesNo: async () => true,
    log: (...data) => logged.push(data),
    newId: () => 'bundle-1',
  };
  return { deps, created, opened, logged };
}

describe('creating the construction sessions', () => {
  it('makes a LEGAL and a SITE session for FULL, paired by one bundle, and opens the LEGAL one', async () => {
    const { deps, created, opened } = fakeDeps();
    const context = buildConstructionContext(run({ kind: 'stage', stage: 'STRUCTURE' }, { kind: 'type', type: 'FULL' }), now);
    await startConstruction(context, 'Đánh giá', '2026-03', deps);
    expect(created.map((c) => [c.name, c.frameworkId])).toEqual([
      ['Đánh giá LEGAL [STRUCTURE] — 2026-03', 'CONSTRUCTION_LEGAL'],
      ['Đánh giá SITE [STRUCTURE] — 2026-03', 'CONSTRUCTION_SITE'],
    ]);
    const [legal, site] = created.map((c) => c.context);
    expect(Object.keys(site).slice(-2)).toEqual(['bundle_id', 'paired_session_id']);
    expect(legal).toMatchObject({ bundle_id: 'bundle-1', framework_id: 'CONSTRUCTION_LEGAL', active_parts: ['PROJECT', 'ORGANIZATION', 'ATLD', 'EQUIPMENT', 'FIRE'] });
    expect(legal).not.toHaveProperty('paired_session_id');
    expect(site).toMatchObject({ bundle_id: 'bundle-1', paired_session_id: 's1', framework_id: 'CONSTRUCTION_SITE', active_parts: ['STRUCT', 'WORK', 'EQUIPMENT', 'ORG'] });
    expect(opened).toEqual([
      'reset',
      'framework CONSTRUCTION_LEGAL',
      'session s1',
      'catalog CONSTRUCTION_LEGAL',
      'sessions 2',
      'view assessment',
    ]);
  });

  it('makes one SITE session without a stage suffix for stage ALL', async () => {
    const { deps, created } = fakeDeps();
    await startConstruction(buildConstructionContext(wizardDefaults, now), 'Assessment', '2026-03', deps);
    expect(created.map((c) => [c.name, c.frameworkId, c.context.active_parts])).toEqual([
      ['Assessment SITE — 2026-03', 'CONSTRUCTION_SITE', ['ALL']],
    ]);
    expect(created[0].context).not.toHaveProperty('bundle_id');
  });

  it('logs a failure and keeps the session already made', async () => {
    const { deps, created, opened, logged } = fakeDeps();
    const create = deps.api.createSession;
    let calls = 0;
    deps.api.createSession = (...args) => (++calls === 2 ? Promise.reject('disk full') : create(...args));
    const context = buildConstructionContext(run({ kind: 'type', type: 'FULL' }), now);
    await startConstruction(context, 'Đánh giá', '2026-03', deps);
    expect(created).toHaveLength(1);
    expect(opened).toEqual([]);
    expect(logged).toEqual([['[AssessmentCenter] Construction wizard failed:', 'disk full']]);
  });
});
