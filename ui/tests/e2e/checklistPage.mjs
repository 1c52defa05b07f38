// The checklist and its context panel as the end-to-end suites drive them: sessions made through
// the bridge, opened from the hub in a page of their own, and their cards, panel and stored rows.
import assert from 'node:assert/strict';
import { runCommand, shellShown } from './harness.mjs';

export const card = (page, index) => page.locator(`[data-req-idx="${index}"]`);
export const panel = (page) => page.locator('.context-panel');
export const message = (page) => panel(page).locator('.context-panel__message');
export const notesField = (page) => panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...');
export const sidebarButton = (page, label) =>
  page.getByRole('navigation', { name: 'Main navigation' }).getByRole('button', { name: label, exact: true });

// From the hub: an open session from its running list, a closed one from its history. Resolves
// once the checklist shows its cards, unless `shown` is false.
export async function openSession(page, name, { closed = false, english = false, shown = true } = {}) {
  const [list, button] = closed ? [/Lịch sử/, 'Xem báo cáo'] : english ? [/In progress/, 'Resume'] : [/Đang thực hiện/, 'Tiếp tục'];
  await page.keyboard.press('Control+2');
  await page.getByRole('tab', { name: list }).click();
  await page.locator('.hub-session', { hasText: name }).getByRole('button', { name: button }).click();
  if (!shown) return;
  await page.locator('.checklist-header__name').filter({ hasText: name }).waitFor({ timeout: 300_000 });
  await card(page, 1).waitFor({ timeout: 300_000 });
}

// A new open session of the ZEL VN checklist, shown in a new page (opened at `address`, the
// bridge's own by default) that collects its errors.
export async function newSessionPage(bridge, browser, name, address = bridge.url) {
  const session = await runCommand(bridge, 'cmd_create_session', { name, periodLabel: '2026-12', frameworkId: 'ZEL_VN_AUDIT' });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await shellShown(page);
  await openSession(page, name);
  return { session, page, errors };
}

// Opens the card and the panel on the tab through the card's own button.
export async function contextTab(page, index, label) {
  const target = card(page, index);
  if (!(await target.evaluate((el) => el.classList.contains('req-card--open')))) await target.locator('.req-card__header').click();
  await target.locator('.req-card__context-btn', { hasText: label }).click();
  await panel(page).locator('.context-panel__title').waitFor();
}

export async function answer(page, index, value) {
  await card(page, index).locator(`.req-card__answer--${value.toLowerCase()}`).click();
  await page.waitForFunction(
    ([i, v]) => document.querySelector(`[data-req-idx="${i}"]`)?.classList.contains(`status-${v}`),
    [index, value.toLowerCase()],
  );
}

export const rowOf = async (bridge, session, key) =>
  (await runCommand(bridge, 'cmd_list_responses', { sessionId: session.id })).find((r) => r.stable_key === key);

// The first item answered FAIL with the tab open; answers its key.
export async function failingItemWithTab(bridge, page, session, tab) {
  await contextTab(page, 1, tab);
  await answer(page, 1, 'FAIL');
  const [{ stable_key: key }] = await runCommand(bridge, 'cmd_list_responses', { sessionId: session.id });
  return key;
}

// The answer and notes stored for the item, read through the bridge.
export async function assertStored(bridge, session, key, expected) {
  const row = await rowOf(bridge, session, key);
  assert.deepEqual([row?.response ?? null, row?.notes ?? null], expected);
}
