// Backups, their list and the restore, export readiness and opening a path, through
// kestrova-bridge. Run by CTest:
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/backup.e2e.mjs
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, rmSync, statSync, symlinkSync, unlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { eventually, invokeInPage, launchBrowser, makeRoot, shellShown, startBridge } from './harness.mjs';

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

// A restore through the evidence link cut short in its swap, its journal naming the folder it
// worked in; the user then pointed the link at another folder. The start tells why the data
// cannot be read, naming the link and both folders, in the view shown; with the link back,
// the next start puts the old file back and tells nothing.
test('a start after a restore cut short behind a link that now leads elsewhere says so until the link is back', async () => {
  const cut = await startBridge(root, 'cut-short');
  try {
    const data = join(cut.home, 'data', 'Kestrova');
    const disk = join(root, 'cut-short-disk');
    const workedIn = join(disk, 'ev');
    const other = join(disk, 'other');
    const staging = join(disk, '.kestrova-restore-evidence-0123456789abcdef');
    const folders = [workedIn, other, join(staging, 'old'), join(staging, 'new'), join(data, 'st', 'new'), join(data, 'st', 'old')];
    for (const folder of folders) mkdirSync(folder, { recursive: true });
    writeFileSync(join(workedIn, 'a.txt'), 'new');
    writeFileSync(join(staging, 'old', 'old-0'), 'old');
    writeFileSync(join(data, 'st', 'new', 'data.db'), 'staged');
    const link = join(data, 'evidence');
    rmSync(link, { recursive: true, force: true });
    symlinkSync(other, link);
    const inode = statSync(workedIn, { bigint: true }).ino;
    writeFileSync(
      join(data, '.swap-journal'),
      `kestrova-swap-3\0st\0@evidence/.kestrova-restore-evidence-0123456789abcdef\0=${inode}:${workedIn}\0+oa.txt\0@\0+odata.db\0`,
    );

    const shown = await browser.newPage();
    await shown.goto(cut.url);
    await shellShown(shown);
    const notice = shown.locator('.shell-notice--error');
    await notice.waitFor();
    const told = await notice.innerText();
    for (const named of ['Không đọc được dữ liệu của chương trình khi khởi động', link, workedIn, other])
      assert.ok(told.includes(named), `${named} in: ${told}`);
    assert.equal(readFileSync(join(workedIn, 'a.txt'), 'utf8'), 'new');
    assert.ok(existsSync(join(data, '.swap-journal')));

    unlinkSync(link);
    symlinkSync(workedIn, link);
    await shown.reload();
    await shellShown(shown);
    await eventually(() => assert.ok(!existsSync(join(data, '.swap-journal'))));
    assert.equal(readFileSync(join(workedIn, 'a.txt'), 'utf8'), 'old');
    assert.equal(await shown.locator('.shell-notice').count(), 0);
    await shown.close();
  } finally {
    await cut.stop();
  }
});
