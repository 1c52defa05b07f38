// The front-end shell in Chromium through kestrova-bridge: navigation, language, theme,
// the command palette, the view error boundary and the data section's error line.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/shell.e2e.mjs
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  dialogAnswered,
  eventually,
  launchBrowser,
  makeRoot,
  queueDialogAnswers,
  shellShown,
  startBridge,
  startTimeoutMs,
} from './harness.mjs';

const artifacts = new URL('../../../test-artifacts/', import.meta.url).pathname;
const { root, remove } = makeRoot('kestrova-shell-e2e-');
let bridge;
let browser;

before(async () => {
  bridge = await startBridge(root, 'shell');
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

async function openShell() {
  const page = await browser.newPage();
  await page.goto(bridge.url);
  await shellShown(page);
  return page;
}

const sidebarButton = (page, label) =>
  page.getByRole('navigation', { name: 'Main navigation' }).getByRole('button', { name: label, exact: true });

// Waits until the locator's text matches, then gives it.
async function textOf(locator, expected) {
  await locator.filter({ hasText: expected }).first().waitFor();
  return (await locator.first().textContent()).trim();
}

const title = (page, expected) => textOf(page.locator('h1.page-header__title'), expected);
const crumb = (page, expected) => textOf(page.locator('.toolbar__breadcrumb-current'), expected);
const pageLanguage = (page) => page.evaluate(() => document.documentElement.lang);
const rootTheme = (page) => page.evaluate(() => document.documentElement.getAttribute('data-theme'));
const waitTheme = (page, theme) =>
  page.waitForFunction((t) => document.documentElement.getAttribute('data-theme') === t, theme);

const token = (page, name) =>
  page.evaluate((n) => getComputedStyle(document.documentElement).getPropertyValue(n).trim().toLowerCase(), name);

test('every sidebar entry shows its view and is the one marked current', { timeout: 300_000 }, async () => {
  const page = await openShell();
  const entries = [
    ['Đánh giá', 'Đánh giá'],
    ['Bảng điều hành', 'Bảng điều hành'],
    ['Báo cáo', 'Báo cáo'],
    ['Thư viện', 'Thư viện'],
    ['Góp ý', 'Góp ý'],
    ['Cài đặt', 'Cài đặt'],
    ['Giới thiệu', 'Giới thiệu'],
    ['Trang chủ', /^Chào buổi (sáng|chiều|tối), there$/],
  ];
  for (const [label, heading] of entries) {
    await sidebarButton(page, label).click();
    const shown = await title(page, heading);
    if (typeof heading === 'string') assert.equal(shown, heading);
    assert.equal(await crumb(page, label), label);
    const current = page.locator('.sidebar [aria-current="page"]');
    assert.equal(await current.count(), 1);
    assert.equal((await current.textContent()).trim(), label);
    assert.match((await sidebarButton(page, label).getAttribute('class')) ?? '', /\bactive\b/);
  }
  await page.close();
});

test('the language switch changes every text at once and holds after a reload', { timeout: 300_000 }, async () => {
  const page = await openShell();
  await sidebarButton(page, 'Cài đặt').click();
  await page.getByRole('button', { name: 'Ngôn ngữ', exact: true }).click();
  await page.getByRole('button', { name: 'English', exact: true }).click();
  assert.equal(await title(page, 'Settings'), 'Settings');
  assert.equal(await sidebarButton(page, 'Home').count(), 1);
  assert.equal(await page.evaluate(() => localStorage.getItem('kestrova-locale')), 'en');
  assert.equal(await pageLanguage(page), 'en');

  await page.reload();
  assert.match(await title(page, /^Good (Morning|Afternoon|Evening), there$/), /^Good (Morning|Afternoon|Evening), there$/);
  assert.equal(await pageLanguage(page), 'en');
  assert.equal(await crumb(page, 'Home'), 'Home');
  assert.equal(await page.locator('.home-zone__title').first().textContent(), 'Continue work');

  await sidebarButton(page, 'Settings').click();
  await page.getByRole('button', { name: 'Language', exact: true }).click();
  await page.getByRole('button', { name: 'Tiếng Việt', exact: true }).click();
  assert.equal(await title(page, 'Cài đặt'), 'Cài đặt');
  assert.equal(await page.evaluate(() => localStorage.getItem('kestrova-locale')), 'vi');
  assert.equal(await pageLanguage(page), 'vi');
  await page.close();
});

test('the page paints its frame in the stored language before its script runs, and every render after keeps it', { timeout: 300_000 }, async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  await page.goto(bridge.url);
  await shellShown(page);
  await page.evaluate(() => localStorage.setItem('kestrova-locale', 'en'));
  // Every text the title shows, from the first parse on.
  await page.addInitScript(() => {
    window.__titles = [];
    new MutationObserver(() => {
      const text = document.querySelector('.page-header__title')?.textContent;
      if (text && window.__titles.at(-1) !== text) window.__titles.push(text);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route(/\/assets\/index-[^/]*\.js$/, async (route) => {
    await held;
    await route.continue();
  });

  await page.reload({ waitUntil: 'domcontentloaded' });
  const greeting = /^Good (Morning|Afternoon|Evening), there$/;
  assert.match(await page.locator('.page-header__title').textContent(), greeting);
  assert.equal(await page.locator('.page-header__title').evaluate((h) => h.textContent), await page.evaluate(() => {
    const hour = new Date().getHours();
    return `${hour < 12 ? 'Good Morning' : hour < 17 ? 'Good Afternoon' : 'Good Evening'}, there`;
  }));
  assert.equal((await page.locator('.toolbar__breadcrumb-current').textContent()).trim(), 'Home');
  assert.deepEqual(await page.locator('.sidebar__label').allTextContents(), ['Home', 'Assessment', 'Dashboard', 'Reports', 'Library', 'Feedback', 'Settings', 'About']);
  assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-theme')), false, 'the script has not run');
  assert.equal(await pageLanguage(page), 'en');

  release();
  await shellShown(page);
  await page.locator('.home-zone__title').first().waitFor();
  assert.equal(await page.locator('.app-shell').count(), 1);
  assert.equal(await pageLanguage(page), 'en');
  for (const title of await page.evaluate(() => window.__titles)) assert.match(title, greeting);
  await sidebarButton(page, 'Settings').click();
  assert.equal(await title(page, 'Settings'), 'Settings');
  assert.deepEqual(errors, []);
  await page.evaluate(() => localStorage.setItem('kestrova-locale', 'vi'));
  await page.close();
});

test('the theme button and the system theme, which follows the platform live', { timeout: 300_000 }, async () => {
  mkdirSync(artifacts, { recursive: true });
  const page = await openShell();
  await page.emulateMedia({ colorScheme: 'light' });
  await page.locator('.home-status__row').nth(2).waitFor();
  assert.equal(await rootTheme(page), 'light');
  await page.screenshot({ path: `${artifacts}home-light.png` });

  await page.getByRole('button', { name: 'Toggle dark/light theme' }).click();
  await waitTheme(page, 'dark');
  assert.equal(await token(page, '--surface-page'), '#0f172a');
  assert.equal(await token(page, '--text-primary'), '#f1f5f9');
  await page.screenshot({ path: `${artifacts}home-dark.png` });

  await sidebarButton(page, 'Cài đặt').click();
  await page.getByRole('button', { name: 'System', exact: true }).click();
  await waitTheme(page, 'light');
  await page.emulateMedia({ colorScheme: 'dark' });
  await waitTheme(page, 'dark');
  await page.emulateMedia({ colorScheme: 'light' });
  await waitTheme(page, 'light');
  await page.emulateMedia({ colorScheme: 'dark' });
  await waitTheme(page, 'dark');

  // On a dark platform the button chooses light, and the platform is no longer followed.
  await page.getByRole('button', { name: 'Toggle dark/light theme' }).click();
  await waitTheme(page, 'light');
  await eventually(async () => assert.equal(await page.getByRole('button', { name: 'Light', exact: true }).getAttribute('aria-pressed'), 'true'));
  await page.emulateMedia({ colorScheme: 'light' });
  await page.emulateMedia({ colorScheme: 'dark' });
  assert.equal(await rootTheme(page), 'light');
  await page.close();
});

test('Ctrl+K opens the palette, which filters, runs with Enter and closes', { timeout: 300_000 }, async () => {
  const page = await openShell();
  const palette = page.locator('.command-palette');
  const items = page.locator('.command-palette__item');

  await page.keyboard.press('Control+k');
  await eventually(async () => {
    assert.equal(await page.evaluate(() => document.activeElement?.className), 'command-palette__input');
    assert.equal(await items.count(), 8);
    assert.equal(await items.first().getAttribute('aria-selected'), 'true');
  });

  await page.keyboard.type('thư');
  await textOf(items, 'Thư viện');
  await eventually(async () => assert.equal(await items.count(), 1));
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await palette.waitFor({ state: 'detached' });
  assert.equal(await crumb(page, 'Thư viện'), 'Thư viện');

  await page.keyboard.press('Control+k');
  await page.keyboard.type('không có gì như thế');
  assert.equal(await textOf(page.locator('.command-palette__empty'), 'Không có kết quả'), 'Không có kết quả');
  // Enter on no result and Ctrl+1 in the search field do nothing.
  await page.keyboard.press('Enter');
  await page.keyboard.press('Control+1');
  await page.keyboard.press('Escape');
  await palette.waitFor({ state: 'detached' });
  assert.equal((await page.locator('.toolbar__breadcrumb-current').textContent()).trim(), 'Thư viện');

  await page.keyboard.press('Control+k');
  await palette.waitFor();
  await page.keyboard.press('Control+k');
  await palette.waitFor({ state: 'detached' });

  await page.keyboard.press('Control+k');
  await page.locator('.command-palette-overlay').click({ position: { x: 10, y: 10 } });
  await palette.waitFor({ state: 'detached' });

  await page.keyboard.press('Control+,');
  assert.equal(await crumb(page, 'Cài đặt'), 'Cài đặt');
  await page.keyboard.press('Control+1');
  assert.equal(await crumb(page, 'Trang chủ'), 'Trang chủ');
  await page.close();
});

test('a view that fails shows the error card; the shell stays usable and Thử lại returns home', { timeout: 300_000 }, async () => {
  const page = await openShell();
  const errors = [];
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  await page.route(/\/AboutView-[^/]*\.js$/, (route) => route.abort());

  await sidebarButton(page, 'Giới thiệu').click();
  await textOf(page.locator('.view-error-boundary__title'), 'Đã xảy ra lỗi');
  assert.equal(
    (await page.locator('.view-error-boundary__message').textContent()).trim(),
    'Mục about gặp lỗi không mong muốn.',
  );
  await eventually(() => assert.ok(errors.some((text) => text.startsWith('[ViewErrorBoundary] about crashed:'))));

  await sidebarButton(page, 'Cài đặt').click();
  assert.equal(await title(page, 'Cài đặt'), 'Cài đặt');
  assert.equal(await page.locator('.view-error-boundary').count(), 0);

  await sidebarButton(page, 'Giới thiệu').click();
  await page.getByRole('button', { name: 'Thử lại', exact: true }).click();
  assert.match(await title(page, /^Chào buổi/), /^Chào buổi (sáng|chiều|tối), there$/);
  assert.equal(await page.locator('.view-error-boundary').count(), 0);
  await page.close();
});

test('the data section asks before a restore and shows the core error text', { timeout: 300_000 }, async () => {
  const page = await openShell();
  await sidebarButton(page, 'Cài đặt').click();
  await page.getByRole('button', { name: 'Dữ liệu', exact: true }).click();
  const restoreButton = page.getByRole('button', { name: 'Khôi phục từ ZIP', exact: true });

  await queueDialogAnswers(bridge, [false]);
  const declined = dialogAnswered(page);
  await restoreButton.click();
  await declined;
  await page.waitForTimeout(300);
  assert.equal(await page.locator('.data-section__error, .data-section__success').count(), 0);

  await queueDialogAnswers(bridge, [true, `${bridge.home}/no-such-backup.zip`]);
  await restoreButton.click();
  const error = page.locator('.data-section__error');
  await error.waitFor();
  assert.notEqual((await error.textContent()).trim(), '');
  assert.equal(await restoreButton.isEnabled(), true);
  await page.close();
});

test('the welcome overlay shows pending changes and marks what it showed as seen', { timeout: 300_000 }, async () => {
  const page = await browser.newPage();
  const versions = ['2026.9', '2026.9', '2026.9', '2026.10', '2026.10', '2026.11', '2026.11'];
  const pending = versions.map((pack_version, i) => ({
    id: `change-${i + 1}`,
    pack_version,
    item_type: 'CATALOG',
    stable_key: null,
    doc_code: null,
    summary_vi: `Thay đổi ${i + 1}`,
    detail_vi: null,
    created_at: '2026-07-01T00:00:00+00:00',
  }));
  const marked = [];
  const reply = (body) => (route) => route.fulfill({ status: 200, contentType: 'application/json', body });
  await page.route('**/ipc/cmd_list_pending_changelog', reply(JSON.stringify(pending)));
  await page.route('**/ipc/cmd_mark_changelog_seen', (route) => {
    marked.push(JSON.parse(route.request().postData()));
    return reply('null')(route);
  });
  await page.goto(bridge.url);

  const overlay = page.locator('.welcome-overlay');
  const rows = page.locator('.welcome-center__changelog-item');
  await rows.nth(4).waitFor({ timeout: startTimeoutMs });
  assert.equal(await rows.count(), 5);
  assert.deepEqual(await rows.locator('span:not(.badge)').allTextContents(), [1, 2, 3, 4, 5].map((n) => `Thay đổi ${n}`));

  await page.locator('.welcome-center').click({ position: { x: 8, y: 8 } });
  assert.equal(await overlay.count(), 1);
  await overlay.click({ position: { x: 10, y: 10 } });
  await overlay.waitFor({ state: 'detached' });
  // Of the five shown, 2026.9 sorts last as text.
  await eventually(() => marked.length === 1);
  assert.deepEqual(marked, [{ packVersion: '2026.9' }]);

  await page.reload();
  await page.getByText('Mở Demo', { exact: true }).click();
  await overlay.waitFor({ state: 'detached' });
  assert.equal(await crumb(page, 'Cài đặt'), 'Cài đặt');
  await eventually(() => marked.length === 2);
  await page.close();
});
