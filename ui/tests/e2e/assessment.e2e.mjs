// The assessment views in Chromium through kestrova-bridge on the shipped catalogs: a labour
// audit started from the hub, answered item by item, reviewed, completed and shown on the
// dashboard; the 258-item structure category of a site checklist scrolled with only the
// visible cards in the page; the construction wizard and the pair switch with a registry
// given to the test; the repair of a legacy FULL site session; a project timeline's open findings.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/assessment.e2e.mjs
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  dialogAnswered,
  eventually,
  launchBrowser,
  makeRoot,
  queueDialogAnswers,
  runCommand,
  shellShown,
  startBridge,
} from './harness.mjs';

const artifacts = new URL('../../../test-artifacts/', import.meta.url).pathname;
const registry = JSON.parse(readFileSync(new URL('../../catalog-data/assessment-frameworks.json', import.meta.url), 'utf8'));
const { root, remove } = makeRoot('kestrova-assessment-e2e-');
let bridge;
let browser;

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  bridge = await startBridge(root, 'assessment');
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

const command = (name, args) => runCommand(bridge, name, args);

const now = new Date();
const period = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}`;
const contextOf = (session) => JSON.parse(session.context_snapshot_json);

// Opens the page, with the construction frameworks enabled in the registry when asked.
async function openPage({ construction = false } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && !/status of 400/.test(message.text()) && console.log(message.text()));
  if (construction) {
    const enabled = { ...registry, frameworks: registry.frameworks.map((f) => (f.uiGroup === 'CONSTRUCTION' ? { ...f, uiEnabled: true } : f)) };
    await page.route('**/catalog/assessment-frameworks.json', (route) => route.fulfill({ json: enabled }));
  }
  await page.goto(bridge.url);
  await shellShown(page);
  return { page, errors };
}

async function openHub(page) {
  await page.keyboard.press('Control+2');
  await page.getByRole('tab', { name: /Đang thực hiện/ }).waitFor();
}

const card = (page, index) => page.locator(`[data-req-idx="${index}"]`);
const countText = (page) => page.locator('.checklist-toolbar__count');
const headerName = (page) => page.locator('.checklist-header__name');

async function waitChecklist(page, name) {
  try {
    await headerName(page).filter({ hasText: name }).waitFor({ timeout: 300_000 });
    await card(page, 0).waitFor({ timeout: 300_000 });
  } catch (error) {
    await page.screenshot({ path: `${artifacts}assessment-failed.png` });
    throw error;
  }
}

// Opens a card when closed and clicks an answer; waits until the card carries it.
async function answer(page, index, value) {
  const target = card(page, index);
  await target.scrollIntoViewIfNeeded();
  if (!(await target.evaluate((el) => el.classList.contains('req-card--open')))) {
    await target.locator('.req-card__header').click();
  }
  await target.locator(`.req-card__answer--${value.toLowerCase()}`).click();
  await page.waitForFunction(
    ([i, v]) => document.querySelector(`[data-req-idx="${i}"]`)?.classList.contains(`status-${v}`),
    [index, value.toLowerCase()],
  );
}

async function resumeFromHub(page, name) {
  await openHub(page);
  await page.locator('.hub-session', { hasText: name }).getByRole('button', { name: 'Tiếp tục' }).click();
  await waitChecklist(page, name);
}

const valueFor = (index) => ['PASS', 'PASS', 'FAIL', 'PASS', 'PARTIAL', 'N_A'][index % 6];

test('a labour audit from the hub: answered with notes, reviewed, completed, on the dashboard', { timeout: 900_000 }, async () => {
  const { page, errors } = await openPage();
  await openHub(page);
  await page.getByRole('tab', { name: /Đánh giá mới/ }).click();
  const cards = page.locator('.framework-card');
  await eventually(async () =>
    assert.deepEqual(await cards.locator('.framework-card__name').allTextContents(), [
      'Kiểm tra ZEL Việt Nam',
      'Kiểm tra Lao động & Đạo đức',
    ]),
  );
  await page.locator('[data-framework="LABOR_ETHIC"]').getByRole('button', { name: 'Bắt đầu' }).click();
  const name = `Kiểm tra Lao động & Đạo đức — ${period}`;
  await waitChecklist(page, name);
  const [session] = (await command('cmd_list_sessions')).filter((s) => s.name === name);
  assert.equal(session.framework_id, 'LABOR_ETHIC');
  assert.equal(session.period_label, period);

  // The navigator lists the six categories with their counts; nothing answered yet.
  const rows = page.locator('.nav-tree__row');
  await eventually(async () => {
    assert.deepEqual(await rows.locator('.badge').allTextContents(), ['9', '37', '19', '20', '6', '9']);
    assert.equal(await countText(page).textContent(), '9/9');
  });

  // Notes written for the second item (as the context panel does) survive a changed answer.
  const noted = (await command('cmd_list_responses', { sessionId: session.id })).length;
  assert.equal(noted, 0);
  await answer(page, 1, 'PASS');
  const [first] = await command('cmd_list_responses', { sessionId: session.id });
  await command('cmd_save_response', { sessionId: session.id, stableKey: first.stable_key, response: 'PASS', notes: 'Hồ sơ lưu tại phòng nhân sự' });
  await resumeFromHub(page, name);
  await card(page, 1).locator('.req-card__header').click();
  await eventually(async () => assert.equal(await card(page, 1).locator('.req-card__context-btn.marked').count(), 1));
  await answer(page, 1, 'FAIL');
  const kept = (await command('cmd_list_responses', { sessionId: session.id })).find((r) => r.stable_key === first.stable_key);
  assert.deepEqual([kept.response, kept.notes], ['FAIL', 'Hồ sơ lưu tại phòng nhân sự']);

  // Every item of every category answered through the cards.
  const counts = [9, 37, 19, 20, 6, 9];
  let answered = 0;
  for (const [category, count] of counts.entries()) {
    await rows.nth(category).click();
    await countText(page).filter({ hasText: `${count}/${count}` }).waitFor();
    for (let index = 0; index < count; index += 1) {
      if (category === 0 && index === 1) continue;
      await answer(page, index, valueFor(index));
      answered += 1;
    }
  }
  assert.equal(answered, 99);
  await eventually(async () => assert.deepEqual(await rows.locator('.badge-success').count(), 6));
  await page.getByRole('button', { name: 'Chưa trả lời' }).click();
  await countText(page).filter({ hasText: '0/9' }).waitFor();
  assert.equal(await page.locator('.checklist-empty').textContent(), 'Không có kết quả phù hợp');
  await page.getByRole('button', { name: 'Tất cả' }).click();

  const responses = await command('cmd_list_responses', { sessionId: session.id });
  assert.equal(responses.length, 100);
  const failing = responses.filter((r) => r.response === 'FAIL' || r.response === 'PARTIAL').length;
  const passing = responses.filter((r) => r.response === 'PASS').length;

  // The dashboard counts the open session's gaps, then opens it again. The gaps are counted
  // again once the trend arrives, showing "…" meanwhile.
  await page.keyboard.press('Control+3');
  const gap = (label) => page.locator('.dashboard-view__gap', { hasText: label }).locator('.dashboard-view__figure-value');
  await eventually(async () => {
    assert.equal(await gap('Phát hiện').textContent(), String(failing));
    assert.equal(await gap('Thiếu bằng chứng').textContent(), String(passing));
    assert.equal(await gap('Thiếu khắc phục').textContent(), String(failing));
  });
  await page.locator('.dashboard-view__session', { hasText: name }).click();
  await waitChecklist(page, name);

  // The review, then the completion.
  await page.getByRole('button', { name: 'Kiểm tra trước khi đóng' }).click();
  const values = page.locator('.assessment-review__value');
  await values.first().filter({ hasText: '100%' }).waitFor({ timeout: 300_000 });
  const compliance = Math.round((passing / (passing + failing)) * 100);
  await eventually(async () =>
    assert.deepEqual(await values.allTextContents(), ['100%', `${compliance}%`, String(passing), String(failing), String(failing), '100']),
  );
  await page.getByRole('button', { name: 'Đánh dấu hoàn thành' }).click();
  await page.getByRole('tab', { name: /Lịch sử/ }).waitFor();
  const closed = await command('cmd_get_session', { id: session.id });
  assert.deepEqual([closed.status, closed.lifecycle_status], ['CLOSED', 'COMPLETED']);
  assert.deepEqual(await command('cmd_list_session_snapshots', { sessionId: session.id }), []);

  // The dashboard shows it completed, with its compliance in the trend.
  await page.keyboard.press('Control+3');
  const figure = (label) => page.locator('.dashboard-view__figure', { hasText: label }).locator('.dashboard-view__figure-value');
  const row = page.locator('.dashboard-view__session', { hasText: name });
  const [point] = await command('cmd_list_session_trends', { catalogTotal: 100 });
  await eventually(async () => {
    assert.equal(await figure('Đã hoàn thành').textContent(), '1');
    assert.equal(await figure('Tổng phiên').textContent(), '1');
    assert.equal(await figure('Đang thực hiện').textContent(), '0');
    assert.equal(await gap('Phát hiện').textContent(), '0');
    assert.equal(await row.locator('.badge').textContent(), 'Hoàn thành');
    // The average comes with the trend, loaded after the sessions.
    assert.equal(await figure('Tuân thủ TB').textContent(), `${Math.round(point.compliance_pct)}%`);
  });
  await page.getByRole('tab', { name: 'Xu hướng' }).click();
  const trend = page.locator('.dashboard-view__trend-row', { hasText: name });
  assert.equal(await trend.locator('.dashboard-view__trend-value').textContent(), `${point.compliance_pct}%`);
  await page.screenshot({ path: `${artifacts}assessment-dashboard.png` });

  // The closed session opens from the history; an answer changes nothing.
  await openHub(page);
  await page.getByRole('tab', { name: /Lịch sử/ }).click();
  await page.locator('.hub-session', { hasText: name }).getByRole('button', { name: 'Xem báo cáo' }).click();
  await waitChecklist(page, name);
  await card(page, 0).locator('.req-card__header').click();
  const refused = page.waitForEvent('console', (message) => message.text().startsWith('[AssessmentWorkspace] Save response failed:'));
  await card(page, 0).locator('.req-card__answer--fail').click();
  await refused;
  assert.ok(await card(page, 0).evaluate((el) => el.classList.contains('status-pass')));
  assert.deepEqual(errors, []);
  await page.close();
});

test('the 258-item structure category scrolls with only the visible cards in the page', { timeout: 600_000 }, async () => {
  const name = 'Hiện trường khu B';
  await command('cmd_create_session', { name, periodLabel: period, frameworkId: 'CONSTRUCTION_SITE' });
  const { page, errors } = await openPage();
  await resumeFromHub(page, name);
  const rendered = () => page.locator('[role="listitem"]').count();

  await page.locator('[data-node="part:STRUCT"]').click();
  await countText(page).filter({ hasText: '258/258' }).waitFor();
  await eventually(async () => assert.ok((await rendered()) < 30, `rendered ${await rendered()} cards`));
  await page.locator('.checklist-scroll').evaluate((el) => el.scrollTo(0, el.scrollHeight));
  await card(page, 257).waitFor();
  await eventually(async () => {
    assert.ok((await rendered()) < 30);
    assert.equal(await card(page, 0).count(), 0);
  });
  await page.screenshot({ path: `${artifacts}assessment-long-category.png` });

  // Keys move the focus between rendered cards.
  await page.locator('.checklist-scroll').evaluate((el) => el.scrollTo(0, 0));
  await card(page, 0).focus();
  const focused = () => page.evaluate(() => document.activeElement?.getAttribute('data-req-idx'));
  await page.keyboard.press('ArrowDown');
  await eventually(async () => assert.equal(await focused(), '1'));
  await page.keyboard.press('ArrowUp');
  await eventually(async () => assert.equal(await focused(), '0'));

  // The search finds a key fragment in the category (its keys run from 160).
  await page.getByPlaceholder('Tìm theo tên hạng mục...').fill('::200');
  await countText(page).filter({ hasText: '1/258' }).waitFor();
  await page.getByPlaceholder('Tìm theo tên hạng mục...').fill('');

  // Part progress: one of the 13 organisation items answered.
  await page.locator('[data-node="part:ORG"]').click();
  await countText(page).filter({ hasText: '13/13' }).waitFor();
  await answer(page, 0, 'PASS');
  const orgBadge = page.locator('[data-node="part:ORG"] .badge');
  await eventually(async () => {
    assert.equal(await orgBadge.textContent(), '8%');
    assert.match(await orgBadge.getAttribute('class'), /badge-warning/);
    assert.match(await page.locator('[data-node="category:SITE-ORG"] .badge').getAttribute('class'), /badge-info/);
  });
  await page.getByRole('button', { name: 'Thiếu bằng chứng' }).click();
  await countText(page).filter({ hasText: '1/13' }).waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});

test('the construction wizard makes the exact pair, and the pair switches', { timeout: 600_000 }, async () => {
  const { page, errors } = await openPage({ construction: true });
  await openHub(page);
  await page.getByRole('tab', { name: /Đánh giá mới/ }).click();
  const construction = page.locator('[data-framework="CONSTRUCTION_SITE"]');
  await eventually(async () => assert.equal(await construction.locator('.badge').textContent(), '1076 tiêu chí'));
  await construction.getByRole('button', { name: 'Bắt đầu' }).click();
  const wizard = page.locator('.construction-wizard');
  const next = () => wizard.getByRole('button', { name: 'Tiếp' }).click();
  await wizard.getByRole('button', { name: /Phần thân/ }).click();
  await next();
  await wizard.getByRole('button', { name: /Kiểm tra hiện trường/ }).click();
  await next();
  await next();
  await wizard.getByRole('button', { name: /Giàn giáo/ }).click();
  await wizard.getByRole('button', { name: 'Quay lại' }).click();
  await wizard.getByRole('button', { name: 'Quay lại' }).click();
  await wizard.getByRole('button', { name: /Đầy đủ/ }).click();
  await next();
  await next();
  await eventually(async () =>
    assert.equal(await wizard.locator('.wizard-option.chosen').textContent(), 'Danh sách kiểm tra đầy đủToàn bộ hạng mục theo giai đoạn'),
  );
  await next();
  await wizard.getByPlaceholder('VD: Block A, Tower 1').fill('Tòa B');
  await next();
  await eventually(async () => {
    const confirm = await wizard.locator('.wizard-confirm__row').allTextContents();
    assert.deepEqual(confirm.slice(-4), [
      'Block / TòaTòa B',
      'Phiên đánh giá2 phiên (Pháp lý + Hiện trường)',
      'Phần pháp lýPROJECT, ORGANIZATION, ATLD, EQUIPMENT, FIRE',
      'Phần hiện trườngSTRUCT, WORK, EQUIPMENT, ORG',
    ]);
  });
  await wizard.getByRole('button', { name: 'Bắt đầu đánh giá' }).click();

  const legalName = `Đánh giá LEGAL [STRUCTURE] — ${period}`;
  const siteName = `Đánh giá SITE [STRUCTURE] — ${period}`;
  await waitChecklist(page, legalName);
  const sessions = await command('cmd_list_sessions');
  const legal = sessions.find((s) => s.name === legalName);
  const site = sessions.find((s) => s.name === siteName);
  assert.deepEqual([legal.framework_id, site.framework_id], ['CONSTRUCTION_LEGAL', 'CONSTRUCTION_SITE']);
  const [legalContext, siteContext] = [contextOf(legal), contextOf(site)];
  assert.deepEqual(Object.keys(siteContext), [
    'format', 'created_at', 'construction_stage', 'assessment_type', 'assessment_mode', 'template_id', 'scope',
    'active_parts', 'framework_id', 'campaign_objective', 'bundle_id', 'paired_session_id',
  ]);
  assert.equal(legalContext.bundle_id, siteContext.bundle_id);
  assert.equal(siteContext.paired_session_id, legal.id);
  assert.deepEqual(legalContext.scope, { block: 'Tòa B' });
  assert.deepEqual([legalContext.assessment_type, legalContext.template_id, legalContext.campaign_objective], ['FULL', 'FULL_CHECKLIST', 'INTERNAL']);
  assert.deepEqual(siteContext.active_parts, ['STRUCT', 'WORK', 'EQUIPMENT', 'ORG']);
  await eventually(async () =>
    assert.deepEqual(await page.locator('.checklist-header__badges .badge').allTextContents(), ['Phần thân', 'Đầy đủ (Pháp lý + Hiện trường)']),
  );

  // The site catalog's first part is outside the structure stage: the list stays empty until
  // a part of the scope is chosen.
  await page.getByRole('button', { name: 'Chuyển sang hiện trường' }).click();
  await headerName(page).filter({ hasText: siteName }).waitFor();
  await countText(page).filter({ hasText: '0/0' }).waitFor();
  const partRows = page.locator('.nav-tree > li > .nav-tree__row');
  await eventually(async () =>
    assert.deepEqual(await partRows.evaluateAll((els) => els.map((el) => el.dataset.node)), [
      'part:ORG',
      'part:WORK',
      'part:STRUCT',
      'part:EQUIPMENT',
    ]),
  );
  await page.locator('[data-node="part:WORK"]').click();
  await card(page, 0).waitFor();
  await page.getByRole('button', { name: 'Chuyển sang pháp lý' }).click();
  await waitChecklist(page, legalName);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a legacy FULL site session gets its legal half from the banner', { timeout: 600_000 }, async () => {
  const name = 'Đánh giá FULL [PILE] — 2025-11';
  const context = {
    format: 'construction-assessment-v3',
    created_at: '2025-11-02T03:04:05.000Z',
    construction_stage: 'PILE',
    assessment_type: 'FULL',
    assessment_mode: 'NORMAL',
    template_id: 'FULL_CHECKLIST',
    scope: {},
    active_parts: ['PROJECT', 'ORGANIZATION', 'ATLD', 'PILE', 'EQUIPMENT', 'ORG'],
    framework_id: 'CONSTRUCTION_SITE',
    campaign_objective: 'INTERNAL',
  };
  const site = await command('cmd_create_session', {
    name,
    periodLabel: '2025-11',
    frameworkId: 'CONSTRUCTION_SITE',
    contextSnapshotJson: JSON.stringify(context),
  });
  const { page, errors } = await openPage();
  await openHub(page);
  await eventually(async () =>
    assert.equal(await page.locator('.hub-session', { hasText: name }).locator('.badge', { hasText: 'FULL cũ' }).count(), 1),
  );
  await resumeFromHub(page, name);
  const banner = page.locator('.checklist-legacy');
  await banner.filter({ hasText: 'Phiên FULL cũ chỉ có hiện trường' }).waitFor();

  // A no leaves everything as it was; a yes makes the LEGAL half and opens it.
  await queueDialogAnswers(bridge, [false]);
  const declined = dialogAnswered(page);
  await banner.getByRole('button', { name: 'Tạo phiên pháp lý' }).click();
  await declined;
  await page.waitForTimeout(300);
  assert.equal((await command('cmd_list_sessions')).filter((s) => s.framework_id === 'CONSTRUCTION_LEGAL' && s.period_label === '2025-11').length, 0);
  await queueDialogAnswers(bridge, [true]);
  await banner.getByRole('button', { name: 'Tạo phiên pháp lý' }).click();
  await waitChecklist(page, 'Đánh giá LEGAL [PILE] — 2025-11');
  const sessions = await command('cmd_list_sessions');
  const legal = sessions.find((s) => s.name === 'Đánh giá LEGAL [PILE] — 2025-11');
  const repaired = contextOf(sessions.find((s) => s.id === site.id));
  assert.equal(legal.framework_id, 'CONSTRUCTION_LEGAL');
  assert.equal(repaired.paired_session_id, legal.id);
  assert.equal(repaired.bundle_id, contextOf(legal).bundle_id);
  await page.getByRole('button', { name: 'Chuyển sang hiện trường' }).click();
  await waitChecklist(page, name);
  await eventually(async () => assert.equal(await banner.count(), 0));
  assert.deepEqual(errors, []);
  await page.close();
});

test('a project timeline on the dashboard counts its open construction findings', { timeout: 300_000 }, async () => {
  const result = await command('cmd_run_project_campaign_wizard', {
    input: { period_label: period, project_name: 'Nhà máy Lotus' },
  });
  const programId = result.program.id;
  await command('cmd_update_project_timeline', { programId, currentStage: 'STRUCTURE', progressPct: 40 });
  // ::002 is no key of the site catalog: the register counts it, the gap figures do not.
  const failing = ['001', '002'].map((n) => `VN-CONST-SITE::2026-07-03-construction-v2-sourced::SITE-PILE::${n}`);
  for (const stableKey of failing) {
    await command('cmd_save_response', { sessionId: result.site_session.id, stableKey, response: 'FAIL', notes: null });
  }
  const { page, errors } = await openPage();
  await page.keyboard.press('Control+3');
  const timeline = page.locator('.project-timeline', { hasText: result.program.name });
  const figure = (label) => timeline.locator('.project-timeline__figures > div', { hasText: label }).locator('dd');
  const gap = page.locator('.dashboard-view__gap', { hasText: 'Phát hiện' }).locator('.dashboard-view__figure-value');
  await eventually(async () => {
    assert.equal(await figure('Phát hiện đang mở').textContent(), '2');
    assert.equal(await figure('Giai đoạn hiện tại').textContent(), 'Phần thân');
    assert.equal(await gap.textContent(), '1');
    assert.equal(await figure('Tiến độ').textContent(), '40%');
    assert.deepEqual(
      await timeline.locator('.project-timeline__stage').evaluateAll((els) => els.map((el) => el.className.split(' ')[1])),
      ['done', 'done', 'active', 'pending'],
    );
  });
  assert.deepEqual(errors, []);
  await page.close();
});
