// The evidence tab of the checklist's context panel in Chromium through kestrova-bridge:
// files attached through the picker, previewed, renamed, dated, replaced, bundled, exported
// as a ZIP and deleted; files dropped through the bridge's drop hook and a pasted image.
// The system's opener and file manager are stand-ins on PATH that note what they were given.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/evidence.e2e.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { eventually, launchBrowser, makeRoot, queueDialogAnswers, runCommand, shellShown, startBridge } from './harness.mjs';

const artifacts = new URL('../../../test-artifacts/', import.meta.url).pathname;
const catalogTotal = JSON.parse(readFileSync(new URL('../../catalog-data/labor-ethic-catalog.json', import.meta.url), 'utf8'))
  .reports.length;
const { root, remove } = makeRoot('kestrova-evidence-e2e-');
const files = join(root, 'files');
const opened = join(root, 'opened.log');
let bridge;
let browser;
let page;
let session;

// A 1 x 1 red PNG.
const png = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==',
  'base64',
);

function fixture(name, content) {
  const path = join(files, name);
  writeFileSync(path, content);
  return path;
}

// Stand-ins for xdg-open and gdbus: each appends its name and arguments to the log.
function standIns() {
  const bin = join(root, 'bin');
  mkdirSync(bin);
  for (const name of ['xdg-open', 'gdbus']) {
    const path = join(bin, name);
    writeFileSync(path, `#!/bin/sh\necho "${name} $*" >> "${opened}"\n`);
    chmodSync(path, 0o755);
  }
  return bin;
}

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  mkdirSync(files);
  process.env.PATH = `${standIns()}:${process.env.PATH}`;
  bridge = await startBridge(root, 'evidence');
  browser = await launchBrowser(root, { viewport: { width: 1400, height: 900 } });
  page = await browser.newPage();
  page.on('pageerror', (error) => console.log(error.message));
  await page.goto(bridge.url);
  await shellShown(page);
  session = await startAudit();
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

const command = (name, args) => runCommand(bridge, name, args);

const card = (index) => page.locator(`[data-req-idx="${index}"]`);
const manager = () => page.locator('.evidence-manager');
const zone = () => page.locator('.evidence-dropzone');
const item = (name) => page.locator('.evidence-item', { has: page.locator('.evidence-item__name', { hasText: name }) });

async function startAudit() {
  await page.keyboard.press('Control+2');
  await page.getByRole('tab', { name: /Đánh giá mới/ }).click();
  await page.locator('[data-framework="LABOR_ETHIC"]').getByRole('button', { name: 'Bắt đầu' }).click();
  await card(0).waitFor({ timeout: 300_000 });
  const [created] = await command('cmd_list_sessions');
  return created;
}

async function openCard(index) {
  const target = card(index);
  await target.scrollIntoViewIfNeeded();
  if (!(await target.evaluate((el) => el.classList.contains('req-card--open')))) {
    await target.locator('.req-card__header').click();
  }
  return target;
}

// Answers the card's requirement (when a value is given), shows its evidence tab and
// returns the new answer row.
async function evidenceOf(index, value = 'PASS') {
  const target = await openCard(index);
  const before = new Set((await command('cmd_list_responses', { sessionId: session.id })).map((r) => r.id));
  if (value) {
    await target.locator(`.req-card__answer--${value.toLowerCase()}`).click();
    await page.waitForFunction(
      ([i, v]) => document.querySelector(`[data-req-idx="${i}"]`)?.classList.contains(`status-${v}`),
      [index, value.toLowerCase()],
    );
  }
  await target.locator('.req-card__context-btn', { hasText: 'Bằng chứng' }).click();
  const rows = await command('cmd_list_responses', { sessionId: session.id });
  return rows.find((r) => !before.has(r.id)) ?? null;
}

const listed = async (responseId) => command('cmd_list_evidence', { responseId });
const summaryCount = async (stableKey) =>
  (await command('cmd_session_evidence_summary', { sessionId: session.id })).find((s) => s.stable_key === stableKey)
    ?.count ?? 0;

async function onFailure(name, body) {
  try {
    await body();
  } catch (error) {
    await page.screenshot({ path: `${artifacts}evidence-${name}-failed.png` });
    throw error;
  }
}

test('an unanswered requirement asks for an answer first and offers no drop zone', async () => {
  await onFailure('unanswered', async () => {
    await evidenceOf(3, null);
    await page.getByText('Hãy trả lời tiêu chí này trước khi đính kèm bằng chứng').waitFor();
    assert.equal(await zone().count(), 0);
  });
});

test('files attached through the picker: previewed, renamed, dated, replaced, bundled, exported and deleted', { timeout: 300_000 }, async () => {
  await onFailure('actions', async () => {
    const photo = fixture('photo.png', png);
    const report = fixture('report.pdf', '%PDF-1.4\n% report\n');
    const replacement = fixture('replacement.pdf', '%PDF-1.4\n% replacement, longer than the first\n');
    const notes = fixture('notes.md', '# Biên bản\n<b>không in đậm</b>\n');

    const answer = await evidenceOf(0);
    await manager().waitFor();
    assert.equal(await manager().locator('.evidence-manager__header .badge').textContent(), '0');
    assert.equal(await page.getByRole('button', { name: 'Xuất ZIP' }).count(), 0);

    // Two files from one pick, in order; the summary of the checklist follows.
    await queueDialogAnswers(bridge, [[photo, report]]);
    await zone().getByRole('button', { name: 'Chọn file' }).click();
    await item('report.pdf').waitFor();
    await item('photo.png').waitFor();
    await eventually(async () => assert.equal(await manager().locator('.evidence-manager__header .badge').textContent(), '2'));
    assert.equal((await listed(answer.id)).length, 2);
    await page.waitForFunction(() => document.querySelectorAll('.evidence-item').length === 2);
    assert.equal(await summaryCount(answer.stable_key), 2);
    assert.match(await item('photo.png').locator('.evidence-item__meta').textContent(), /^70 B · \d/);
    assert.equal(await item('photo.png').locator('.badge').textContent(), 'IMAGE');

    // Quality: a file, a document and a photo; nothing named or dated yet.
    const quality = manager().locator('.evidence-manager__quality');
    await eventually(async () => {
      assert.match(await quality.locator('.evidence-manager__quality-label').textContent(), /Chất lượng bằng chứng \(3\/5\)/);
      assert.ok(await quality.evaluate((el) => el.classList.contains('evidence-manager__quality--warning')));
      assert.deepEqual(await quality.locator('li').allTextContents(), ['⚠ Tất cả file đã đặt tên', '⚠ Có ngày cấp/hết hạn hợp lệ']);
    });

    // Filters by type group.
    await manager().getByRole('button', { name: 'IMAGE', exact: true }).click();
    await eventually(async () => assert.deepEqual(await manager().locator('.evidence-item__name').allTextContents(), ['photo.png']));
    await manager().getByRole('button', { name: 'VIDEO', exact: true }).click();
    await manager().getByText('Không có file phù hợp bộ lọc').waitFor();
    await manager().getByRole('button', { name: 'Tất cả', exact: true }).click();

    // The image's details show it through the preview address.
    await item('photo.png').locator('.evidence-item__row').click();
    const preview = item('photo.png').locator('img.evidence-item__preview');
    await preview.waitFor();
    await page.waitForFunction((el) => el.complete && el.naturalWidth === 1, await preview.elementHandle());
    assert.match(await preview.getAttribute('src'), /^\/__kestrova__\/evidence-preview\//);
    assert.equal(await item('photo.png').locator('dd').first().textContent(), 'photo.png');

    // Rename with Enter; Escape leaves the name alone.
    const permitId = await item('report.pdf').getAttribute('data-evidence-id');
    const permit = page.locator(`.evidence-item[data-evidence-id="${permitId}"]`);
    const renameField = permit.locator('input.evidence-item__rename');
    await permit.getByRole('button', { name: 'Đổi tên' }).click();
    await renameField.fill('  Giấy phép xả thải  ');
    await renameField.press('Enter');
    await item('Giấy phép xả thải').waitFor();
    await permit.getByRole('button', { name: 'Đổi tên' }).click();
    await renameField.fill('Tên khác');
    await renameField.press('Escape');
    await permit.locator('.evidence-item__name', { hasText: 'Giấy phép xả thải' }).waitFor();
    const renamed = (await listed(answer.id)).find((r) => r.id === permitId);
    assert.equal(renamed.display_name, 'Giấy phép xả thải');

    // Dates: issued and expiry set, the issued one cleared again.
    await permit.locator('.evidence-item__row').click();
    await permit.locator('label', { hasText: 'Hết hạn' }).locator('input').fill('2027-06-30');
    await permit.locator('label', { hasText: 'Ngày cấp' }).locator('input').fill('2025-01-15');
    await page.waitForFunction(
      async ([id, responseId]) => {
        const rows = await window.__KESTROVA_INVOKE__('cmd_list_evidence', { responseId });
        const row = rows.find((r) => r.id === id);
        return row.expiry_date === '2027-06-30' && row.issued_date === '2025-01-15';
      },
      [permitId, answer.id],
    );
    await permit.locator('label', { hasText: 'Ngày cấp' }).locator('input').fill('');
    await page.waitForFunction(
      async ([id, responseId]) =>
        (await window.__KESTROVA_INVOKE__('cmd_list_evidence', { responseId })).find((r) => r.id === id).issued_date === null,
      [permitId, answer.id],
    );
    await eventually(async () => {
      assert.match(await quality.locator('.evidence-manager__quality-label').textContent(), /\(4\/5\)/);
      assert.deepEqual(await quality.locator('li').allTextContents(), ['⚠ Tất cả file đã đặt tên']);
    });

    // Open and show in the folder reach the system's opener and file manager.
    await permit.getByRole('button', { name: 'Mở', exact: true }).click();
    await permit.getByRole('button', { name: 'Thư mục' }).click();
    await eventually(() => existsSync(opened) && readFileSync(opened, 'utf8').includes('gdbus'));
    const [openLine, revealLine] = readFileSync(opened, 'utf8').trim().split('\n');
    assert.match(openLine, new RegExp(`^xdg-open /.*/evidence/${session.id}/.*/${permitId}\\.pdf$`));
    assert.match(revealLine, /^gdbus call --session .*ShowItems/);

    // Replace keeps the display name and the dates.
    await queueDialogAnswers(bridge, [replacement]);
    await permit.getByRole('button', { name: 'Thay thế' }).click();
    await permit.locator('dd', { hasText: 'replacement.pdf' }).waitFor();
    const replaced = (await listed(answer.id)).find((r) => r.id === permitId);
    assert.deepEqual(
      [replaced.file_name, replaced.display_name, replaced.expiry_date],
      ['replacement.pdf', 'Giấy phép xả thải', '2027-06-30'],
    );

    // History, newest first.
    await permit.getByRole('button', { name: 'Lịch sử' }).click();
    const entries = permit.locator('.evidence-timeline__entry');
    await eventually(async () => {
      assert.deepEqual(await entries.locator('.evidence-timeline__action').allTextContents(), ['Thay thế', 'Đổi tên', 'Đính kèm']);
      assert.deepEqual(await entries.locator('.evidence-timeline__detail').allTextContents(), [
        'replacement.pdf',
        'Giấy phép xả thải',
        'report.pdf',
      ]);
    });
    assert.equal(await permit.locator('.evidence-timeline__title').textContent(), 'Giấy phép xả thải');

    // A Markdown file shows its text as text.
    await queueDialogAnswers(bridge, [notes]);
    await zone().getByRole('button', { name: 'Chọn file' }).click();
    await item('notes.md').locator('.evidence-item__row').click();
    const text = item('notes.md').locator('pre.evidence-item__text');
    await text.waitFor();
    assert.equal(await text.textContent(), '# Biên bản\n<b>không in đậm</b>\n');
    assert.equal(await text.locator('b').count(), 0);

    // Bundles: created, a file put in and taken out, deleted with the files kept.
    await manager().getByRole('button', { name: /Bộ minh chứng/ }).click();
    await manager().getByText('Chưa có bộ minh chứng. Tạo bộ để nhóm các file liên quan.').waitFor();
    await manager().getByRole('button', { name: '+ Tạo bộ' }).click();
    await manager().getByPlaceholder('Tên bộ minh chứng...').fill('Hồ sơ môi trường');
    await manager().getByPlaceholder('Tên bộ minh chứng...').press('Enter');
    const bundle = manager().locator('.evidence-bundle', { hasText: 'Hồ sơ môi trường' });
    await bundle.getByText('Chưa có file trong bộ này').waitFor();
    await bundle.locator('select').selectOption({ label: 'Giấy phép xả thải' });
    await bundle.locator('.evidence-bundle__item', { hasText: 'Giấy phép xả thải' }).waitFor();
    const [stored] = await command('cmd_list_evidence_bundles', { responseId: answer.id });
    assert.deepEqual([stored.name, stored.items.map((i) => i.id)], ['Hồ sơ môi trường', [permitId]]);
    await eventually(async () =>
      assert.deepEqual(await bundle.locator('select option').allTextContents(), ['+ Thêm file vào bộ...', 'notes.md', 'photo.png']),
    );
    await bundle.getByTitle('Bỏ khỏi bộ').click();
    await bundle.getByText('Chưa có file trong bộ này').waitFor();
    await bundle.locator('select').selectOption({ label: 'photo.png' });
    await bundle.locator('.evidence-bundle__item', { hasText: 'photo.png' }).waitFor();
    await bundle.locator('.evidence-bundle__delete').click();
    await manager().getByText('Chưa có bộ minh chứng. Tạo bộ để nhóm các file liên quan.').waitFor();
    assert.deepEqual(await command('cmd_list_evidence_bundles', { responseId: answer.id }), []);
    assert.equal((await listed(answer.id)).length, 3);

    // The session's evidence as a ZIP, then opened; its statistics count the whole catalog.
    const zip = join(root, 'evidence-export.zip');
    await queueDialogAnswers(bridge, [zip]);
    await manager().getByRole('button', { name: 'Xuất ZIP' }).click();
    await eventually(() => existsSync(opened) && readFileSync(opened, 'utf8').includes(`xdg-open ${zip}`));
    const entriesOf = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).trim().split('\n');
    const storedNames = entriesOf.filter((e) => !['assessment.json', 'manifest.json'].includes(e));
    assert.equal(storedNames.length, 3, entriesOf.join(', '));
    const manifest = JSON.parse(execFileSync('unzip', ['-p', zip, 'manifest.json'], { encoding: 'utf8' }));
    assert.equal(manifest.evidence_mode, 'ALL');
    const permitEntry = manifest.evidence_files.find((f) => f.evidence_id === permitId);
    assert.equal(
      execFileSync('unzip', ['-p', zip, permitEntry.zip_path], { encoding: 'utf8' }),
      readFileSync(replacement, 'utf8'),
    );
    const exported = JSON.parse(execFileSync('unzip', ['-p', zip, 'assessment.json'], { encoding: 'utf8' }));
    assert.equal(exported.stats.total, catalogTotal);

    // Delete asks once more on the card itself.
    const md = item('notes.md');
    await md.getByRole('button', { name: 'Xóa', exact: true }).click();
    await md.getByRole('button', { name: 'Xác nhận xóa' }).click();
    await md.waitFor({ state: 'detached' });
    assert.deepEqual((await listed(answer.id)).map((r) => r.file_name).sort(), ['photo.png', 'replacement.pdf']);
    await eventually(async () => (await summaryCount(answer.stable_key)) === 2);
  });
});

test('files dropped through the bridge hook: the zone lights while dragged over, the drop attaches what exists', async () => {
  await onFailure('drop', async () => {
    const first = fixture('first.pdf', '%PDF-1.4\n');
    const third = fixture('third.txt', 'ba\n');
    const answer = await evidenceOf(1);
    await zone().waitFor();
    const dragged = await page.evaluateHandle(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(['x'], 'first.pdf'));
      return transfer;
    });
    const text = zone().locator('.evidence-dropzone__text');

    // Entering a child and leaving it keeps the zone lit; leaving the zone ends it. Drag events
    // are rendered after the event, not within it.
    await zone().dispatchEvent('dragenter', { dataTransfer: dragged });
    await eventually(async () => {
      assert.equal(await text.textContent(), 'Thả file vào đây');
      assert.ok(await zone().evaluate((el) => el.classList.contains('evidence-dropzone--active')));
    });
    await text.dispatchEvent('dragenter', { dataTransfer: dragged });
    await text.dispatchEvent('dragleave', { dataTransfer: dragged });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    assert.equal(await text.textContent(), 'Thả file vào đây');
    await zone().dispatchEvent('dragleave', { dataTransfer: dragged });
    await eventually(async () => assert.equal(await text.textContent(), 'Kéo thả file hoặc nhấn để chọn'));

    // A drop beside the zone attaches nothing.
    const box = await zone().boundingBox();
    await page.evaluate(([paths, x, y]) => window.__KESTROVA_DROP_FILES__(paths, x, y), [[first], box.x - 40, box.y - 40]);
    await page.waitForTimeout(300);
    assert.deepEqual(await listed(answer.id), []);

    // Three files dropped on the zone, the second missing: the first and the third attach.
    await zone().dispatchEvent('dragenter', { dataTransfer: dragged });
    await zone().dispatchEvent('drop', { dataTransfer: dragged });
    const missing = join(files, 'missing.pdf');
    await page.evaluate(
      ([paths, x, y]) => window.__KESTROVA_DROP_FILES__(paths, x, y),
      [[first, missing, third], box.x + box.width / 2, box.y + box.height / 2],
    );
    await item('third.txt').waitFor();
    await item('first.pdf').waitFor();
    await eventually(async () => assert.equal(await text.textContent(), 'Kéo thả file hoặc nhấn để chọn'));
    assert.deepEqual((await listed(answer.id)).map((r) => r.file_name).sort(), ['first.pdf', 'third.txt']);
    await eventually(async () => (await summaryCount(answer.stable_key)) === 2);
  });
});

test('a paste of two images attaches the first, written to the shell temporary folder', async () => {
  await onFailure('paste', async () => {
    const answer = await evidenceOf(2);
    await zone().waitFor();
    await zone().evaluate((el, bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'a.png', { type: 'image/png' }));
      transfer.items.add(new File(['GIF89a'], 'b.gif', { type: 'image/gif' }));
      el.focus();
      el.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
    }, [...png]);
    await manager().locator('.evidence-item').first().waitFor();
    const rows = await listed(answer.id);
    assert.equal(rows.length, 1);
    assert.match(rows[0].file_name, /^clipboard_\d+\.png$/);
    assert.equal(rows[0].file_size_bytes, png.length);
    assert.equal(rows[0].file_type, 'IMAGE');
  });
});
