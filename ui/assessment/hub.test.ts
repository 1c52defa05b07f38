import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import type { Session } from '../api/records';
import { uiFrameworks, type FrameworkEntry } from '../catalog/frameworks';
import { session as sessionOf } from '../catalog/testing/sessionFixture';
import { shippedRegistry } from '../catalog/testing/shippedFiles';
import { translate } from '../i18n/i18n';
import { pickLabelIn } from '../i18n/pickLabel';
import { cardSessionName, hubCards, hubLists, kindBadge, periodLabel, pickerCards } from './hub';

const inVi = (v: string, e?: string | null) => pickLabelIn('vi', v, e);
const inEn = (v: string, e?: string | null) => pickLabelIn('en', v, e);

// A labour-and-ethic session; the lists and badges read its status, framework and campaign fields.
const session = (id: string, over: Partial<Session> = {}): Session => sessionOf(id, 'LABOR_ETHIC', null, over);

describe('periodLabel under a fixed time zone', () => {
  beforeAll(() => {
    vi.stubEnv('TZ', 'Asia/Ho_Chi_Minh');
  });
  afterAll(() => {
    vi.unstubAllEnvs();
  });
  it.each([
    ['2026-03-31T16:59:59Z', '2026-03'],
    ['2026-03-31T17:00:00Z', '2026-04'],
    ['2026-12-31T18:00:00Z', '2027-01'],
  ])('%s is the local month %s', (instant, label) => {
    expect(periodLabel(new Date(instant))).toBe(label);
  });
  it('names a card session with the em dash', () => {
    expect(cardSessionName('Labor & Ethic Audit', '2026-03')).toBe('Labor & Ethic Audit — 2026-03');
  });
});

describe('hub lists', () => {
  it('sorts sessions into active and history, both for a closed one still in progress, neither outside the offer', () => {
    const sessions = [
      session('open'),
      session('closed', { status: 'CLOSED', lifecycle_status: 'COMPLETED' }),
      session('both', { status: 'CLOSED', lifecycle_status: 'IN_PROGRESS' }),
      session('paused', { status: 'CLOSED', lifecycle_status: 'PAUSED' }),
      session('law', { framework_id: 'VN_LAW' }),
      session('none', { framework_id: null }),
    ];
    const { active, history } = hubLists(sessions);
    expect(active.map((s) => s.id)).toEqual(['open', 'both', 'paused']);
    expect(history.map((s) => s.id)).toEqual(['closed', 'both', 'paused']);
  });

  it.each([
    ['no campaign', {}, null],
    ['a campaign without kind', { campaign_id: 'c' }, '#1 · Ban đầu'],
    ['a follow-up', { campaign_id: 'c', assessment_kind: 'follow_up', assessment_sequence: 3 }, '#3 · Bổ sung'],
  ])('kind badge of %s', (_name, over, badge) => {
    expect(kindBadge(session('s', over), translate)).toBe(badge);
  });
});

describe('framework cards', () => {
  const shipped = uiFrameworks(shippedRegistry);
  const withConstruction: FrameworkEntry[] = shippedRegistry.frameworks.map((f) => ({ ...f, uiEnabled: true }));

  it('offer only the two active frameworks from the shipped registry', () => {
    expect(hubCards(shipped, inVi, translate).map((c) => [c.id, c.itemCount])).toEqual([
      ['ZEL_VN_AUDIT', 238],
      ['LABOR_ETHIC', 100],
    ]);
    expect(pickerCards(shipped, inEn, translate).map((c) => [c.name, c.descriptionKey])).toEqual([
      ['ZEL Vietnam Audit', 'startAssessment.descZel'],
      ['Labor & Ethic Audit', 'startAssessment.descLabor'],
    ]);
  });

  it('add one construction card summing the released frameworks in the hub and all in the picker', () => {
    const hub = hubCards(uiFrameworks({ frameworks: withConstruction }), inVi, translate);
    expect(hub.at(-1)).toMatchObject({ id: 'CONSTRUCTION_SITE', name: 'Tuân thủ Xây dựng', itemCount: 486 + 590, construction: true });
    const picker = pickerCards(uiFrameworks({ frameworks: withConstruction }), inVi, translate);
    expect(picker.at(-1)).toMatchObject({ id: 'CONSTRUCTION_SITE', itemCount: 486 + 590 + 44 });
  });
});
