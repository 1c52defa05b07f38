// The settings view's demo card in Chromium through kestrova-bridge, on the core's real demo
// commands: the confirmation, the reinstall of the picked profile or of "full", the status
// line, and a refused reinstall's text; then the home view's task counts over a demo.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/demo.e2e.mjs
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  bridgePool,
  callCommand,
  dialogAnswered,
  eventually,
  launchBrowser,
  makeRoot,
  queueDialogAnswers,
  shellShown,
  startTimeoutMs,
} from './harness.mjs';

const { root, remove } = makeRoot('kestrova-demo-e2e-');
let browser;
const bridges = bridgePool(root);

before(async () => {
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
});

after(async () => {
  await browser?.close();
  await bridges.stopAll();
  remove();
});

const command = callCommand;

// Opens the settings view's data section; records the commands the page sends, the
// questions it asks and the errors it logs.
async function openDemoCard(bridge) {
  const page = await browser.newPage();
  const sent = [];
  const questions = [];
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) errors.push(message.text());
  });
  page.on('request', (request) => {
    const match = /\/ipc\/([^/?]+)$/.exec(request.url());
    if (!match) return;
    const name = decodeURIComponent(match[1]);
    sent.push(name);
    if (name === 'plugin:dialog|message') questions.push(JSON.parse(request.postData()).message);
  });
  await page.goto(bridge.url);
  await shellShown(page);
  await page.getByRole('navigation', { name: 'Main navigation' }).getByRole('button', { name: 'Cài đặt', exact: true }).click();
  await page.getByRole('button', { name: 'Dữ liệu', exact: true }).click();
  const card = page.locator('.card', { has: page.getByRole('heading', { name: 'Cài lại Demo' }) });
  await card.waitFor({ timeout: startTimeoutMs });
  return {
    page,
    sent,
    questions,
    errors,
    card,
    button: card.getByRole('button', { name: 'Cài lại Demo', exact: true }),
    status: card.locator('.data-section__demo-status'),
    success: page.locator('.data-section__success'),
    error: page.locator('.data-section__error'),
  };
}

const confirmText = 'Cài lại Demo sẽ xóa toàn bộ phiên đánh giá, minh chứng và hồ sơ hiện tại. Tiếp tục?';

async function sessionNames(bridge) {
  const listed = await command(bridge, 'cmd_list_sessions');
  assert.equal(listed.ok, true, listed.error);
  return listed.value.map((s) => s.name).sort();
}

test('the card reinstalls the picked profile after a yes, and nothing after a no', { timeout: 600_000 }, async () => {
  const bridge = await bridges.start('picked');
  const card = await openDemoCard(bridge);
  assert.equal(await card.status.count(), 0);
  const radios = card.card.getByRole('radio');
  await eventually(async () => {
    assert.deepEqual(await radios.evaluateAll((nodes) => nodes.map((n) => [n.name, n.value, n.checked])), [
      ['demo-reinstall-profile', 'factory', false],
      ['demo-reinstall-profile', 'labor', false],
    ]);
    assert.deepEqual(
      await card.card.locator('label.demo-reinstall-option').allTextContents(),
      ['Demo — Nhà máy (ABC Manufacturing)', 'Demo — Nhà cung ứng (ABC Garment)'],
    );
  });

  await card.card.getByLabel('Demo — Nhà cung ứng (ABC Garment)').check();
  await queueDialogAnswers(bridge, [false]);
  const declined = dialogAnswered(card.page);
  await card.button.click();
  await declined;
  await card.page.waitForTimeout(300);
  assert.deepEqual(card.questions, [confirmText]);
  assert.equal(card.sent.includes('cmd_reinstall_demo_dataset'), false);
  assert.deepEqual(await sessionNames(bridge), []);

  await queueDialogAnswers(bridge, [true]);
  await card.button.click();
  await card.success.filter({ hasText: 'Đã cài lại demo — profile: labor' }).waitFor({ timeout: 300_000 });
  await card.status.filter({ hasText: 'Demo Mode: Demo — Nhà cung ứng (ABC Garment)' }).waitFor();
  assert.equal(await card.button.isEnabled(), true);
  assert.deepEqual(await sessionNames(bridge), ['BSCI Audit H1/2026']);
  assert.deepEqual((await command(bridge, 'cmd_get_demo_status')).value, { demo_mode: true, demo_profile: 'labor' });
  assert.deepEqual(card.errors, []);
  await card.page.close();
});

test('without a pick the card reinstalls the full set and shows it on the next visit', { timeout: 900_000 }, async () => {
  const bridge = await bridges.start('full');
  const first = await openDemoCard(bridge);
  await queueDialogAnswers(bridge, [true]);
  await first.button.click();
  await first.success.filter({ hasText: 'Đã cài lại demo — profile: full' }).waitFor({ timeout: 600_000 });
  await first.status.filter({ hasText: 'Demo Mode: Demo — Đầy đủ (Nhà máy + Lao động + Xây dựng)' }).waitFor();
  assert.equal((await sessionNames(bridge)).length, 5);
  const company = await command(bridge, 'cmd_get_company');
  assert.equal(company.value.name, 'Tập đoàn Demo ZEL (Pilot)');
  await first.page.close();

  const again = await openDemoCard(bridge);
  await again.status.filter({ hasText: 'Demo Mode: Demo — Đầy đủ (Nhà máy + Lao động + Xây dựng)' }).waitFor();
  assert.equal(await again.success.count(), 0);
  assert.deepEqual(again.errors, []);
  await again.page.close();
});

test('a refused reinstall shows its text and leaves the data as they were', { timeout: 600_000 }, async () => {
  const bridge = await bridges.start('refused');
  assert.equal((await command(bridge, 'cmd_reinstall_demo_dataset', { profile: 'factory' })).ok, true);
  // The report folder cannot be made, so the install after the wipe fails.
  const reports = join(bridge.env.XDG_DATA_HOME, 'Kestrova', 'session_reports');
  rmSync(reports, { recursive: true, force: true });
  writeFileSync(reports, 'not a folder');

  const card = await openDemoCard(bridge);
  await card.status.filter({ hasText: 'Demo Mode: Demo — Nhà máy (ABC Manufacturing)' }).waitFor();
  await card.card.getByLabel('Demo — Nhà máy (ABC Manufacturing)').check();
  await queueDialogAnswers(bridge, [true]);
  await card.button.click();
  await card.error.waitFor({ timeout: 300_000 });
  const expected = await command(bridge, 'cmd_install_demo_dataset', { profile: 'labor' });
  assert.equal(expected.ok, false);
  assert.equal(await card.error.textContent(), expected.error);
  assert.equal(await card.success.count(), 0);
  assert.equal(await card.button.isEnabled(), true);
  // The wipe ran, the install did not: the data are cleared and the demo is off.
  assert.deepEqual(await sessionNames(bridge), []);
  assert.deepEqual((await command(bridge, 'cmd_get_demo_status')).value, { demo_mode: false, demo_profile: null });
  await card.page.close();
});

test('home counts the overdue action of the labour demo and a planned follow-up', { timeout: 300_000 }, async () => {
  const bridge = await bridges.start('tasks');
  assert.equal((await command(bridge, 'cmd_install_demo_dataset', { profile: 'labor', wipe: true })).ok, true);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const taskTexts = page.locator('.home-tasks__text');
  const showsTasks = async (overdue, followUps) => {
    await taskTexts.filter({ hasText: overdue }).waitFor({ timeout: startTimeoutMs });
    await taskTexts.filter({ hasText: followUps }).waitFor({ timeout: startTimeoutMs });
    assert.deepEqual((await taskTexts.allTextContents()).slice(0, 2), [overdue, followUps]);
  };
  await page.goto(bridge.url);
  await shellShown(page);
  await showsTasks('1 hành động quá hạn', '0 theo dõi');

  const [session] = (await command(bridge, 'cmd_list_sessions')).value;
  const failing = (await command(bridge, 'cmd_list_responses', { sessionId: session.id })).value.find(
    (answer) => answer.response === 'FAIL' && !answer.action_due_date,
  );
  const planned = await command(bridge, 'cmd_save_action_plan', {
    sessionId: session.id,
    stableKey: failing.stable_key,
    assignee: null,
    dueDate: '2099-01-31',
    priority: null,
    actionNotes: null,
  });
  assert.equal(planned.ok, true, planned.error);
  await page.reload();
  await shellShown(page);
  await showsTasks('1 hành động quá hạn', '1 theo dõi');
  assert.deepEqual(errors, []);
  await page.close();
});
