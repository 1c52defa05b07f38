// The two wizards through kestrova-bridge: a project campaign, a follow-up that
// carries only the answers of the scoped part as the shipped catalog assigns it,
// and a refusal with its text. Run by CTest:
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/wizards.e2e.mjs
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { callCommand, makeRoot, runCommand, startBridge } from './harness.mjs';

const { root, remove } = makeRoot('kestrova-wizards-e2e-');
let bridge;

before(async () => {
  bridge = await startBridge(root, 'wizards');
});

after(async () => {
  await bridge?.stop();
  remove();
});

const call = (name, args) => callCommand(bridge, name, args);

const command = (name, args) => runCommand(bridge, name, args);

test('the project campaign wizard makes the program, the campaign and both sessions', async () => {
  const result = await command('cmd_run_project_campaign_wizard', { input: { period_label: 'Q3', project_name: 'Nhà xưởng B' } });
  assert.deepEqual(Object.keys(result), ['campaign', 'program', 'legal_session', 'site_session']);
  assert.equal(result.program.framework_scope, 'CONSTRUCTION_LEGAL+SITE');
  assert.equal(result.legal_session.name, 'Nhà xưởng B — HS pháp lý');
  assert.equal(result.site_session.name, 'Nhà xưởng B — Hiện trường');
  for (const session of [result.legal_session, result.site_session]) {
    assert.equal(session.campaign_id, result.campaign.id);
    assert.equal(session.assessment_kind, 'baseline');
    assert.equal(session.assessment_sequence, 1);
  }
});

// The legal item's key names a category (01_ATLD), its part (LEGAL) comes from the catalog.
test('a follow-up carries the failing answers of the scoped part only', async () => {
  const legal = 'VN-RPT::2026-06-30::01_ATLD::ATLD-PERIODIC-1';
  const checklist = 'VN-ZEL-AUDIT::2026-07-01::ATVSLD::001';
  const base = { framework_id: 'ZEL_VN_AUDIT', session_name: 'Kỳ 1', period_label: '2026-07' };
  const first = await command('cmd_run_assessment_wizard', { input: { ...base, mode: 'baseline' } });
  for (const stableKey of [legal, checklist]) {
    await command('cmd_save_response', { sessionId: first.session.id, stableKey, response: 'FAIL', notes: null });
  }
  const next = await command('cmd_run_assessment_wizard', {
    input: [
      'follow_up', 'ZEL_VN_AUDIT', 'Kỳ 2', '2026-08', null, null, null, first.campaign.id, null, null, null, null,
      JSON.stringify({ active_parts: ['LEGAL'] }), null, null, null,
    ],
  });
  assert.equal(next.session.assessment_kind, 'follow_up');
  assert.equal(next.session.assessment_sequence, 2);
  assert.equal(next.session.source_session_id, first.session.id);
  assert.deepEqual([...next.follow_up_keys].sort(), [legal, checklist].sort());
  assert.equal(next.session.follow_up_filter_json, JSON.stringify(next.follow_up_keys));
  assert.equal(next.carried_count, 1);
  const carried = await command('cmd_list_responses', { sessionId: next.session.id });
  assert.deepEqual(carried.map((row) => [row.stable_key, row.response]), [[legal, 'FAIL']]);
});

test('a refusal reaches the page as its text', async () => {
  const { ok, error } = await call('cmd_run_assessment_wizard', {
    input: { mode: 'continue', framework_id: 'ZEL_VN_AUDIT', session_name: 'S', period_label: 'Q3' },
  });
  assert.equal(ok, false);
  assert.equal(error, 'Cần existing_campaign_id.');
});
