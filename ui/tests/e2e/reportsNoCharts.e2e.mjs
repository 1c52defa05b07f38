// The reports view in Chromium through kestrova-bridge, on the core's real commands but for the
// chart data, made to fail: exports whose charts cannot be had show why and write nothing, in the
// panel or in the home view.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/reportsNoCharts.e2e.mjs
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { queueDialogAnswers, runCommand } from './harness.mjs';
import { openReports, reportsSuite } from './reportsPage.mjs';

let bridge;
let sessions;
const reports = reportsSuite('kestrova-reports-no-charts-e2e-', (started) => ({ bridge, sessions } = started));
const { root } = reports;

const command = (name, args) => runCommand(bridge, name, args);

for (const [name, button] of [
  ['PDF', 'Xuất PDF tóm tắt'],
  ['Excel', 'Xuất Excel chi tiết'],
  ['ZIP', 'Xuất gói ZIP'],
]) {
  test(`a ${name} export whose charts cannot be had shows why and writes nothing`, { timeout: 900_000 }, async () => {
    const { page, errors, sent } = await openReports(reports, (opened) =>
      opened.route('**/ipc/cmd_category_stats', (route) => route.fulfill({ status: 400, json: 'Lỗi đọc giả lập.' })),
    );
    const session = sessions.find((s) => s.framework_id === 'VN_LAW');
    await page.locator('#reports-session-select').selectOption(session.id);
    await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 300_000 });
    const path = join(root, `no-charts.${name.toLowerCase()}`);
    await queueDialogAnswers(bridge, [path]);
    await page.getByRole('button', { name: button, exact: true }).click();
    const text = 'Không lấy được biểu đồ của báo cáo nên chưa lưu file nào.';
    await page.locator('.reports-card__error', { hasText: text }).waitFor({ timeout: 600_000 });
    assert.equal(await page.locator('.reports-card__error').textContent(), text);
    assert.equal(await page.locator('.reports-card__saved').count(), 0);
    assert.equal(await page.locator('.reports-card__info').count(), 0);
    // Told once, in the panel the user is looking at.
    assert.equal(await page.locator('.shell-notice').count(), 0);
    assert.deepEqual(
      sent.filter(({ name: sentName }) => sentName === 'plugin:fs|write_file' || sentName === 'cmd_export_assessment_package'),
      [],
    );
    assert.equal(existsSync(path), false);
    // A single report fails before its dialog, whose answer stays queued; the package asked
    // for its path first.
    if (name !== 'ZIP') assert.equal(await command('plugin:dialog|save', {}), path);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('a PDF export whose charts cannot be had, left for the home view 100 ms after the click, writes nothing and is told there until dismissed', { timeout: 900_000 }, async () => {
  // The chart data fail only once the view was left.
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  const { page, errors, sent } = await openReports(reports, (opened) =>
    opened.route('**/ipc/cmd_category_stats', async (route) => {
      await released;
      await route.fulfill({ status: 400, json: 'Lỗi đọc giả lập.' });
    }),
  );
  const session = sessions.find((s) => s.framework_id === 'VN_LAW');
  await page.locator('#reports-session-select').selectOption(session.id);
  await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 300_000 });
  const path = join(root, 'left-no-charts.pdf');
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
  await page.waitForTimeout(100);
  await page.keyboard.press('Control+1');
  await page.locator('.reports-panel').waitFor({ state: 'detached', timeout: 300_000 });
  await page.locator('.home-hero').waitFor({ timeout: 300_000 });
  release();

  const text = 'Không lấy được biểu đồ của báo cáo nên chưa lưu file nào.';
  const notice = page.locator('.shell-notice--error');
  await notice.waitFor({ timeout: 600_000 });
  assert.deepEqual(await notice.locator('.shell-notice__line').allTextContents(), [text]);
  assert.equal(await notice.locator('.shell-notice__title').textContent(), 'Xuất báo cáo');
  assert.deepEqual(
    sent.filter(({ name }) => name === 'plugin:dialog|save' || name === 'plugin:fs|write_file'),
    [],
  );
  assert.equal(existsSync(path), false);
  // The report failed before its dialog, whose answer stays queued.
  assert.equal(await command('plugin:dialog|save', {}), path);

  // It stays while the user moves on, back in the reports view once, and goes when dismissed.
  await page.keyboard.press('Control+4');
  await page.locator('.reports-panel').waitFor({ timeout: 300_000 });
  assert.equal(await notice.count(), 1);
  assert.equal(await page.locator('.reports-card__error').count(), 0);
  await notice.getByRole('button', { name: 'Đóng', exact: true }).click();
  await notice.waitFor({ state: 'detached', timeout: 300_000 });
  assert.equal(await page.locator('.shell-notices').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

// The chart data have failed before the click, so the panel tells the failure at once.
for (const leftFor of ['home', null]) {
  test(`a PDF export whose charts failed before the click is told once, ${leftFor ? 'in the home view left for 100 ms after the click' : 'in the panel of the view the user stays in'}`, { timeout: 600_000 }, async () => {
    const { page, errors } = await openReports(reports, (opened) =>
      opened.route('**/ipc/cmd_category_stats', (route) => route.fulfill({ status: 400, json: 'Lỗi đọc giả lập.' })),
    );
    const session = sessions.find((s) => s.framework_id === 'VN_LAW');
    const failed = page.waitForResponse((response) => response.url().endsWith('/ipc/cmd_category_stats') && response.status() === 400);
    await page.locator('#reports-session-select').selectOption(session.id);
    await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 300_000 });
    await failed;
    await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
    const text = 'Không lấy được biểu đồ của báo cáo nên chưa lưu file nào.';
    if (leftFor) {
      await page.waitForTimeout(100);
      await page.keyboard.press('Control+1');
      await page.locator('.home-hero').waitFor({ timeout: 300_000 });
      const notice = page.locator('.shell-notice--error');
      await notice.waitFor({ timeout: 300_000 });
      assert.deepEqual(await notice.locator('.shell-notice__line').allTextContents(), [text]);
      assert.equal(await notice.locator('.shell-notice__title').textContent(), 'Xuất báo cáo');
    } else {
      await page.locator('.reports-card__error', { hasText: text }).waitFor({ timeout: 300_000 });
    }
    assert.equal(await page.locator('.shell-notice').count(), leftFor ? 1 : 0);
    assert.equal(await page.locator('.reports-card__error').count(), leftFor ? 0 : 1);
    assert.deepEqual(errors, []);
    await page.close();
  });
}
