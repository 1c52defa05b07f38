// Backups, their list and the restore, export readiness and opening a path, through
// kestrova-bridge. Run by CTest:
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/backup.e2e.mjs
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { invokeInPage, launchBrowser, makeRoot, startBridge } from './harness.mjs';

const { root, remove } = makeRoot('kestrova-backup-e2e-');
let browser;
let bridge;
let page;

const invoke = (name, args) => invokeInPage(page, name, args);

async function value(name, args) {
  const reply = await invoke(name, args);
  assert.equal(reply.ok, true, `${name}: ${reply.error}`);
  return reply.value;
}

before(async () => {
  bridge = await startBridge(root, 'main');
  browser = await launchBrowser(root);
  page = await browser.newPage();
  await page.goto(bridge.url);
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

test('a backup restores the answers it was taken with', async () => {
  const session = await value('cmd_create_session', { name: 'Kiểm tra', periodLabel: '2026' });
  await value('cmd_save_response', { sessionId: session.id, stableKey: 'VN-A', response: 'PASS' });
  const destination = join(root, 'ZEL_Backup_2026-07-01.zip');
  assert.equal(await value('cmd_create_backup', { destPath: destination }), destination);
  assert.equal(readFileSync(destination).subarray(0, 4).toString('latin1'), 'PK\x03\x04');

  await value('cmd_save_response', { sessionId: session.id, stableKey: 'VN-B', response: 'FAIL' });
  assert.equal((await value('cmd_list_responses', { sessionId: session.id })).length, 2);
  assert.equal(await value('cmd_restore_backup', { sourcePath: destination }), null);
  const restored = await value('cmd_list_responses', { sessionId: session.id });
  assert.deepEqual(
    restored.map((r) => r.stable_key),
    ['VN-A'],
  );

  assert.deepEqual(await value('cmd_validate_export', { sessionId: session.id }), {
    ready: false,
    missing_count: 1,
    missing_keys: ['VN-A'],
  });
});

test('the archives of the backups folder are listed with camelCase keys', async () => {
  assert.deepEqual(await value('cmd_list_auto_backups', {}), []);
  const backups = join(bridge.env.XDG_DATA_HOME, 'Kestrova', 'backups');
  mkdirSync(backups, { recursive: true });
  const archive = join(backups, 'backup-20260701-081530.zip');
  assert.equal(await value('cmd_create_backup', { destPath: archive }), archive);
  writeFileSync(join(backups, 'notes.ZIP'), 'not listed');
  const listed = await value('cmd_list_auto_backups', {});
  assert.equal(listed.length, 1);
  assert.deepEqual(Object.keys(listed[0]), ['path', 'fileName', 'modifiedAt', 'sizeBytes', 'auto']);
  assert.equal(listed[0].path, archive);
  assert.equal(listed[0].auto, true);
  assert.match(listed[0].modifiedAt, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?\+00:00$/);
});

test('refusals come back as the texts the settings view shows', async () => {
  const notArchive = join(root, 'not-an-archive.zip');
  writeFileSync(notArchive, 'just words');
  assert.deepEqual(await invoke('cmd_restore_backup', { sourcePath: notArchive }), {
    ok: false,
    error: 'invalid Zip archive: Not a zip archive',
  });
  const dataDb = join(bridge.env.XDG_DATA_HOME, 'Kestrova', 'data.db');
  assert.deepEqual(await invoke('cmd_create_backup', { destPath: dataDb }), {
    ok: false,
    error: `Không thể ghi vào thư mục dữ liệu của chương trình: ${dataDb}`,
  });
  assert.deepEqual(await invoke('cmd_open_path', { path: join(root, 'missing.pdf') }), {
    ok: false,
    error: 'File không tồn tại trên đĩa.',
  });
});
