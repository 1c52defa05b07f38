import { describe, expect, it, vi } from 'vitest';
import type { Session } from '../api/records';
import { legacyLegalSessionName, needsLegacyRepair, repairLegacyFull, type PairingApi } from './legacyFullRepair';
import { session as sessionOf } from './testing/sessionFixture';

// A session of 2026-03 whose context is a FULL pile-stage assessment with `snapshot`'s members
// over it; no context when `snapshot` is null.
const session = (id: string, frameworkId: string | null, snapshot: Record<string, unknown> | null, more: Partial<Session> = {}) =>
  sessionOf(
    id,
    frameworkId,
    snapshot && { format: 'construction-assessment-v3', construction_stage: 'PILE', assessment_type: 'FULL', ...snapshot },
    { period_label: '2026-03', ...more },
  );

describe('needsLegacyRepair', () => {
  const legacy = session('site', 'CONSTRUCTION_SITE', {});
  it.each([
    ['a lone legacy FULL site session', legacy, [legacy], true],
    ['one a legal session names as its pair', legacy, [legacy, session('l', 'CONSTRUCTION_LEGAL', { paired_session_id: 'site' })], false],
    ['a bundled one', session('s', 'CONSTRUCTION_SITE', { bundle_id: 'b' }), [], false],
    ['a SITE assessment', session('s', 'CONSTRUCTION_SITE', { assessment_type: 'SITE' }), [], false],
    ['a legal session', session('s', 'CONSTRUCTION_LEGAL', {}), [], false],
    ['one without a snapshot', session('s', 'CONSTRUCTION_SITE', null), [], false],
  ])('%s: %s', (_case, given, sessions, needed) => {
    expect(needsLegacyRepair(given, sessions)).toBe(needed);
  });
});

describe('legacyLegalSessionName', () => {
  it.each([
    ['Đánh giá FULL [PILE] — 2026-03', 'PILE', 'Đánh giá LEGAL [PILE] — 2026-03'],
    ['Kiểm tra SITE — 2026-02', 'ALL', 'Kiểm tra LEGAL — 2026-02'],
    ['kiểm tra site full', 'ALL', 'kiểm tra LEGAL'],
    ['  SITE  ', 'ALL', 'LEGAL'],
    ['Q1', 'ALL', 'Đánh giá LEGAL — 2026-03'],
    ['Q1', 'PILE', 'Đánh giá LEGAL [PILE] — 2026-03'],
    ['WEBSITE FULLY', 'STRUCTURE', 'Đánh giá LEGAL [STRUCTURE] — 2026-03'],
    ['Dự án LEGAL', 'ALL', 'Đánh giá LEGAL — 2026-03'],
  ])('%s at stage %s gives %s', (name, stage, legalName) => {
    expect(legacyLegalSessionName({ name, period_label: '2026-03' }, { format: 'construction-assessment-v3', construction_stage: stage })).toBe(legalName);
  });
});

describe('repairLegacyFull', () => {
  const site = session('site', 'CONSTRUCTION_SITE', { scope: { area: 'Khu A' } }, { name: 'Đánh giá FULL [PILE] — 2026-03' });
  // The session commands answer the session with the snapshot they were given.
  function api(more: Partial<PairingApi> = {}) {
    return {
      createSession: vi.fn<PairingApi['createSession']>(
        more.createSession ?? (async (_name, _period, _framework, json) => ({ id: 'new-legal', context_snapshot_json: json }) as Session),
      ),
      updateSessionContext: vi.fn<PairingApi['updateSessionContext']>(
        more.updateSessionContext ?? (async (id, json) => ({ id, context_snapshot_json: json }) as Session),
      ),
    };
  }
  const parsed = (json: unknown) => JSON.parse(String(json));

  it('creates the legal half and links both with one new bundle', async () => {
    const core = api();
    const result = await repairLegacyFull(site, [site], core, () => 'bundle-new');
    expect(core.createSession).toHaveBeenCalledWith('Đánh giá LEGAL [PILE] — 2026-03', '2026-03', 'CONSTRUCTION_LEGAL', expect.any(String));
    expect(parsed(core.createSession.mock.calls[0][3])).toMatchObject({
      framework_id: 'CONSTRUCTION_LEGAL',
      active_parts: ['PROJECT', 'ORGANIZATION', 'ATLD'],
      bundle_id: 'bundle-new',
      assessment_type: 'FULL',
      scope: { area: 'Khu A' },
    });
    expect(core.updateSessionContext).toHaveBeenCalledOnce();
    expect(core.updateSessionContext.mock.calls[0][0]).toBe('site');
    expect(parsed(result.siteSession.context_snapshot_json)).toMatchObject({
      framework_id: 'CONSTRUCTION_SITE',
      active_parts: ['PILE', 'EQUIPMENT', 'ORG'],
      bundle_id: 'bundle-new',
      paired_session_id: 'new-legal',
    });
    expect(result.legalSession.id).toBe('new-legal');
  });

  it('reuses a legal session of the same period and stage without a bundle', async () => {
    const candidates = [
      session('bundled', 'CONSTRUCTION_LEGAL', { bundle_id: 'x' }),
      session('other-period', 'CONSTRUCTION_LEGAL', {}, { period_label: '2026-04' }),
      session('other-stage', 'CONSTRUCTION_LEGAL', { construction_stage: 'STRUCTURE' }),
      session('reusable', 'CONSTRUCTION_LEGAL', { assessment_type: 'LEGAL', template_id: 'FIRE_SAFETY' }),
    ];
    const core = api();
    const result = await repairLegacyFull(site, [site, ...candidates], core, () => 'bundle-new');
    expect(core.createSession).not.toHaveBeenCalled();
    expect(core.updateSessionContext.mock.calls.map((call) => call[0])).toEqual(['reusable', 'site']);
    expect(parsed(core.updateSessionContext.mock.calls[0][1])).toMatchObject({
      assessment_type: 'FULL',
      template_id: 'FIRE_SAFETY',
      framework_id: 'CONSTRUCTION_LEGAL',
      bundle_id: 'bundle-new',
    });
    expect(parsed(result.siteSession.context_snapshot_json).paired_session_id).toBe('reusable');
  });

  it.each([
    ['no snapshot', session('s', 'CONSTRUCTION_SITE', null), [], 'Session is not a legacy FULL construction assessment.'],
    ['a SITE snapshot', session('s', 'CONSTRUCTION_SITE', { assessment_type: 'SITE' }), [], 'Session is not a legacy FULL construction assessment.'],
    [
      'a bundled pair',
      session('s', 'CONSTRUCTION_SITE', { bundle_id: 'b' }),
      [session('l', 'CONSTRUCTION_LEGAL', { bundle_id: 'b' })],
      'Session already has a paired LEGAL session.',
    ],
  ])('refuses %s and changes nothing', async (_case, given, others, message) => {
    const core = api();
    await expect(repairLegacyFull(given, [given, ...others], core)).rejects.toThrow(message);
    expect(core.createSession).not.toHaveBeenCalled();
    expect(core.updateSessionContext).not.toHaveBeenCalled();
  });

  it('passes a command failure on, keeping the legal half already made', async () => {
    const core = api({ updateSessionContext: async () => Promise.reject('Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa.') });
    await expect(repairLegacyFull(site, [site], core)).rejects.toBe('Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa.');
    expect(core.createSession).toHaveBeenCalledOnce();
  });
});
