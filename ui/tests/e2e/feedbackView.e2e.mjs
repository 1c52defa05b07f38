// The feedback view in Chromium through kestrova-bridge, on the core's real feedback commands:
// the history as listed, a send with its texts trimmed, the daily limit of drafts, and a list
// that fails (the only faked reply).
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/feedbackView.e2e.mjs
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { bridgePool, eventually, launchBrowser, makeRoot, runCommand, shellShown, startTimeoutMs } from './harness.mjs';

const artifacts = new URL('../../../test-artifacts/', import.meta.url).pathname;
const { root, remove } = makeRoot('kestrova-feedback-view-e2e-');
const limitText = 'Đã đạt giới hạn 10 góp ý nháp trong ngày.';
let browser;
const bridges = bridgePool(root);

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
});

after(async () => {
  await browser?.close();
  await bridges.stopAll();
  remove();
});

const create = (bridge, category, title, description = null) =>
  runCommand(bridge, 'cmd_create_feedback', { input: { category, title, description } });

// Opens the shell and records the commands the page sends and the errors it logs.
async function openPage(bridge) {
  const page = await browser.newPage();
  const sent = [];
  const errors = [];
  // The page's own logs; a refused command also shows as a failed resource, which is not one.
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) errors.push(message.text());
  });
  page.on('request', (request) => {
    const match = /\/ipc\/([^/?]+)$/.exec(request.url());
    if (match) sent.push(decodeURIComponent(match[1]));
  });
  await page.goto(bridge.url);
  await shellShown(page);
  return { page, sent, errors };
}

const sidebarButton = (page, label) =>
  page.getByRole('navigation', { name: 'Main navigation' }).getByRole('button', { name: label, exact: true });

// The parts of the view a person looks at.
function view(page) {
  const history = page.locator('.feedback-view__list').locator('..');
  return {
    category: page.getByLabel('Loại phản hồi', { exact: true }),
    title: page.getByLabel('Tiêu đề', { exact: true }),
    description: page.getByLabel('Mô tả', { exact: true }),
    send: page.getByRole('button', { name: 'Gửi phản hồi', exact: true }),
    heading: history.locator('h3'),
    items: page.locator('.feedback-view__item'),
  };
}

async function openFeedback(page) {
  await sidebarButton(page, 'Góp ý').click();
  await view(page).send.waitFor({ timeout: startTimeoutMs });
}

// Each entry as title, badge, description (or null) and date.
function entries(page) {
  return page.locator('.feedback-view__item').evaluateAll((nodes) =>
    nodes.map((node) => ({
      title: node.querySelector('.feedback-view__item-title').textContent,
      badge: node.querySelector('.badge').className.split(' ').concat(node.querySelector('.badge').textContent),
      description: node.querySelector('.feedback-view__item-desc')?.textContent ?? null,
      date: node.querySelector('.feedback-view__item-date').textContent,
    })),
  );
}

// What the page's own date format and zone make of each item's created_at.
const localDates = (page, items) => page.evaluate((stamps) => stamps.map((s) => new Date(s).toLocaleDateString()), items.map((i) => i.created_at));

// Resolves once the page has had the core's reply to its list of feedback.
const feedbackListed = (page) => page.waitForResponse((response) => response.url().endsWith('/ipc/cmd_list_feedback'));

test('the history shows the items as listed; a send trims its texts and puts the new item first', { timeout: 300_000 }, async () => {
  const bridge = await bridges.start('history');
  const resolved = await create(bridge, 'BUG', 'Nút in không chạy', 'Bấm in thì không có gì');
  const exported = await create(bridge, 'LEGAL_CITATION', 'Sai số hiệu văn bản');
  await create(bridge, 'OTHER', 'Chỉ là nháp', '');
  await runCommand(bridge, 'cmd_update_feedback', { input: { id: resolved.id, status: 'RESOLVED' } });
  await runCommand(bridge, 'cmd_export_feedback_bundle', { feedbackId: exported.id, destPath: join(bridge.home, 'b.zel-feedback') });
  const listed = await runCommand(bridge, 'cmd_list_feedback');

  const { page, sent, errors } = await openPage(bridge);
  await openFeedback(page);
  const v = view(page);
  const dates = await localDates(page, listed);
  await eventually(async () => {
    assert.equal((await v.heading.textContent()).trim(), 'Lịch sử góp ý (3)');
    assert.deepEqual(
      await entries(page),
      listed.map((item, i) => ({
        title: item.title,
        badge: item.status === 'RESOLVED' ? ['badge', 'badge-success', 'badge-sm', 'Đã xử lý'] : ['badge', 'badge-default', 'badge-sm', 'Đang chờ'],
        description: item.description || null,
        date: dates[i],
      })),
    );
  });
  assert.deepEqual(listed.map((item) => item.status), ['SENT_LOCAL', 'RESOLVED', 'DRAFT']);
  assert.deepEqual(await v.category.locator('option').allTextContents(), [
    'Lỗi nội dung',
    'Trích dẫn pháp luật',
    'Lỗi phần mềm',
    'Đề xuất tính năng',
    'Khác',
  ]);
  assert.equal(await v.category.inputValue(), 'CONTENT_ERROR');

  // Blanks alone are no title; blanks around one are not sent, nor is a blank description.
  await v.category.selectOption('FEATURE_REQUEST');
  await v.title.fill('   ');
  await eventually(async () => assert.equal(await v.send.isDisabled(), true));
  await v.title.fill('  Thêm cột hạn xử lý  ');
  await v.description.fill('  \n ');
  await eventually(async () => assert.equal(await v.send.isEnabled(), true));
  await v.send.click();
  let first;
  await eventually(async () => {
    assert.equal(await v.items.count(), 4);
    assert.equal((await v.heading.textContent()).trim(), 'Lịch sử góp ý (4)');
    [first] = await entries(page);
    assert.equal(first.title, 'Thêm cột hạn xử lý');
    assert.equal(first.description, null);
    assert.deepEqual(first.badge.slice(1), ['badge-default', 'badge-sm', 'Đang chờ']);
    assert.equal(await v.title.inputValue(), '');
    assert.equal(await v.description.inputValue(), '');
    assert.equal(await v.category.inputValue(), 'FEATURE_REQUEST');
    assert.equal(await v.send.isDisabled(), true);
  });

  const stored = (await runCommand(bridge, 'cmd_list_feedback'))[0];
  assert.deepEqual(
    { category: stored.category, title: stored.title, description: stored.description, requirement_id: stored.requirement_id, stable_key: stored.stable_key, status: stored.status },
    { category: 'FEATURE_REQUEST', title: 'Thêm cột hạn xử lý', description: null, requirement_id: null, stable_key: null, status: 'DRAFT' },
  );
  assert.deepEqual(await runCommand(bridge, 'cmd_list_feedback_attachments', { feedbackId: stored.id }), []);
  assert.equal(first.date, (await localDates(page, [stored]))[0]);
  await page.screenshot({ path: `${artifacts}feedback-view.png` });

  // The view keeps nothing once left, and lists again when shown again.
  await v.title.fill('chưa gửi');
  await sidebarButton(page, 'Cài đặt').click();
  await page.locator('h1.page-header__title', { hasText: 'Cài đặt' }).waitFor();
  await openFeedback(page);
  await v.items.nth(3).waitFor();
  assert.equal(await v.title.inputValue(), '');
  assert.equal(await v.category.inputValue(), 'CONTENT_ERROR');
  assert.deepEqual(sent.filter((name) => name.includes('feedback')), ['cmd_list_feedback', 'cmd_create_feedback', 'cmd_list_feedback']);
  assert.deepEqual(errors, []);

  // In English.
  await page.evaluate(() => localStorage.setItem('kestrova-locale', 'en'));
  await page.reload();
  await shellShown(page);
  await sidebarButton(page, 'Feedback').click();
  await page.getByRole('button', { name: 'Submit feedback', exact: true }).waitFor();
  await eventually(async () => {
    assert.equal((await page.locator('.feedback-view__list').locator('..').locator('h3').textContent()).trim(), 'Feedback history (4)');
    assert.deepEqual(await page.locator('.feedback-view__item .badge').allTextContents(), ['Pending', 'Pending', 'Resolved', 'Pending']);
  });
  await page.close();
});

test('with no item there is no history; the first send shows it with the count 1', { timeout: 300_000 }, async () => {
  const bridge = await bridges.start('empty');
  const { page, errors } = await openPage(bridge);
  const listedNone = feedbackListed(page);
  await openFeedback(page);
  const v = view(page);
  await listedNone;
  await page.waitForTimeout(300);
  assert.equal(await page.locator('.feedback-view__list').count(), 0);
  await v.title.fill('Lần đầu');
  await v.description.fill('  có mô tả  ');
  await v.send.click();
  await eventually(async () => {
    assert.equal((await v.heading.textContent()).trim(), 'Lịch sử góp ý (1)');
    assert.deepEqual((await entries(page)).map((e) => [e.title, e.description]), [['Lần đầu', 'có mô tả']]);
  });
  const [stored] = await runCommand(bridge, 'cmd_list_feedback');
  assert.deepEqual([stored.category, stored.description], ['CONTENT_ERROR', 'có mô tả']);
  assert.deepEqual(errors, []);
  await page.close();
});

test('an eleventh draft of the day changes nothing visible and is logged', { timeout: 300_000 }, async () => {
  const bridge = await bridges.start('limit');
  for (let i = 1; i <= 10; i++) await create(bridge, 'BUG', `Nháp ${i}`);
  const { page, errors } = await openPage(bridge);
  await openFeedback(page);
  const v = view(page);
  await v.items.nth(9).waitFor();
  const before = await entries(page);
  await v.title.fill('Nháp 11');
  await v.description.fill('chi tiết');
  await v.send.click();
  await eventually(() => errors.length > 0);
  assert.deepEqual(errors, [`[Feedback] Submit error: ${limitText}`]);
  await eventually(() => v.send.isEnabled());
  assert.deepEqual(await entries(page), before);
  assert.equal((await v.heading.textContent()).trim(), 'Lịch sử góp ý (10)');
  assert.equal(await v.title.inputValue(), 'Nháp 11');
  assert.equal(await v.description.inputValue(), 'chi tiết');
  assert.equal((await runCommand(bridge, 'cmd_list_feedback')).length, 10);

  // Once one draft is exported, a send goes through again.
  const [draft] = await runCommand(bridge, 'cmd_list_feedback');
  await runCommand(bridge, 'cmd_export_feedback_bundle', { feedbackId: draft.id, destPath: join(bridge.home, 'n.zel-feedback') });
  await v.send.click();
  await v.items.nth(10).waitFor();
  assert.equal((await entries(page))[0].title, 'Nháp 11');
  await page.close();
});

test('a list that fails leaves the history hidden without a word; sending still works', { timeout: 300_000 }, async () => {
  const bridge = await bridges.start('list-fails');
  await create(bridge, 'BUG', 'Đã có');
  const { page, errors } = await openPage(bridge);
  await page.route('**/ipc/cmd_list_feedback', (route) =>
    route.fulfill({ status: 500, contentType: 'application/json', body: JSON.stringify('database is locked') }),
  );
  const refused = feedbackListed(page);
  await openFeedback(page);
  const v = view(page);
  await refused;
  await page.waitForTimeout(300);
  assert.equal(await page.locator('.feedback-view__list').count(), 0);
  assert.deepEqual(errors, []);
  await v.title.fill('Mới');
  await v.send.click();
  await eventually(async () => {
    assert.equal((await v.heading.textContent()).trim(), 'Lịch sử góp ý (1)');
    assert.deepEqual((await entries(page)).map((e) => e.title), ['Mới']);
  });
  await page.close();
});
