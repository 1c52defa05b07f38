// Every screen in Chromium through kestrova-bridge at the window's size, 1280 × 820, on the
// full demo data with a closed session, an attached file and a failing answer; on the
// checklist the navigator and the context panel are open. In Vietnamese and in English:
// - the dark theme passes axe-core's colour-contrast rule (WCAG AA) on every screen;
// - no line of text runs out of a box or is cut by one that does not scroll, none wraps in a
//   box meant to hold one line, no two lines overlap (ellipses by design aside);
// - the checklist header keeps its buttons side by side, the dashboard's trend bars line up,
//   and the hub's dates are written as the chosen language writes them.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/screens.e2e.mjs
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  eventually,
  launchBrowser,
  makeRoot,
  queueDialogAnswers,
  runCommand,
  shellShown,
  startBridge,
  startTimeoutMs,
} from './harness.mjs';
import { ellipsisBoxes, oneLineBoxes, textLayoutFaults } from './textLayout.mjs';

const artifacts = new URL('../../../test-artifacts/screens/', import.meta.url).pathname;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const { root, remove } = makeRoot('kestrova-screens-e2e-');
let bridge;
let browser;
let files;

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  bridge = await startBridge(root, 'screens');
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
  await runCommand(bridge, 'cmd_install_demo_dataset', { profile: 'full', wipe: false });
  // A closed session fills the hub's history; a file to attach fills the evidence tab.
  const sessions = await runCommand(bridge, 'cmd_list_sessions');
  const labour = sessions.find((s) => s.framework_id === 'LABOR_ETHIC');
  await runCommand(bridge, 'cmd_update_session_lifecycle', { sessionId: labour.id, lifecycleStatus: 'COMPLETED' });
  // A construction pair as the hub's wizard makes it: the checklist header holds the switch.
  const bundle = { format: 'construction-assessment-v3', created_at: '2026-12-01T08:00:00.000Z', construction_stage: 'ALL',
    assessment_type: 'FULL', assessment_mode: 'NORMAL', template_id: 'FULL_CHECKLIST', scope: {}, active_parts: ['ALL'],
    campaign_objective: 'INTERNAL', bundle_id: '0b7f3c2e-8d1a-4c55-9a31-5e2f7c9d1a40' };
  const legal = await runCommand(bridge, 'cmd_create_session', { name: pairName, periodLabel: '2026-12', frameworkId: 'CONSTRUCTION_LEGAL',
    contextSnapshotJson: JSON.stringify({ ...bundle, framework_id: 'CONSTRUCTION_LEGAL' }) });
  await runCommand(bridge, 'cmd_create_session', { name: 'Đánh giá SITE — 2026-12', periodLabel: '2026-12', frameworkId: 'CONSTRUCTION_SITE',
    contextSnapshotJson: JSON.stringify({ ...bundle, framework_id: 'CONSTRUCTION_SITE', paired_session_id: legal.id }) });
  files = ['Ảnh_hiện_trường_cọc_khoan_nhồi_số_12_ngày_14_12_2026.png', 'Biên bản nghiệm thu.pdf', 'Sổ nhật ký thi công.docx'].map(
    (name) => join(root, name),
  );
  writeFileSync(files[0], readFileSync(new URL('../../public/assets/logo-icon.png', import.meta.url)));
  writeFileSync(files[1], '%PDF-1.4\n% biên bản\n');
  writeFileSync(files[2], 'nhật ký');
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

const evidenceTab = { vi: /Bằng chứng/, en: /Evidence/ };
const pairName = 'Đánh giá LEGAL — 2026-12';

const sidebar = (page, index) => page.locator('.sidebar__item').nth(index);
const settle = (page) => page.waitForTimeout(400);

// The screens one after another, each reached as a person would; `check` runs on each and
// `fault` records what a screen shows wrong beyond that.
async function walkScreens(page, lang, check, fault) {
  await check('home');
  await page.keyboard.press('Control+k');
  await page.locator('.command-palette').waitFor();
  await check('command-palette');
  await page.keyboard.press('Escape');

  await sidebar(page, 2).click();
  await page.locator('.dashboard-view__session').first().waitFor();
  await check('dashboard');
  await page.locator('.dashboard-view [role="tab"]').nth(1).click();
  await page.locator('.dashboard-view__trend-row').first().waitFor();
  await check('dashboard-trends');
  const tracks = await page.locator('.dashboard-view__trend-bar').evaluateAll((bars) =>
    bars.map((bar) => {
      const r = bar.getBoundingClientRect();
      return `${Math.round(r.left)}+${Math.round(r.width)}`;
    }),
  );
  assert.ok(tracks.length > 1, 'trend rows shown');
  if (new Set(tracks).size !== 1) fault(`dashboard-trends: the trend tracks (left+width) differ: ${tracks.join(', ')}`);

  await sidebar(page, 1).click();
  const hubTabs = page.locator('.ws-template--assessment [role="tab"]');
  await page.locator('.hub-session').first().waitFor();
  await check('hub-active');
  await expectHubDate(page, lang, 'updated_at');
  await hubTabs.nth(2).click();
  await check('hub-history');
  await expectHubDate(page, lang, 'closed_at');
  await hubTabs.nth(1).click();
  await page.locator('.framework-card').first().waitFor();
  await check('hub-new');

  // A construction pair's legal session: two header buttons; the context panel on each tab.
  await hubTabs.nth(0).click();
  await page.locator('.hub-session', { hasText: pairName }).locator('.btn-primary').click();
  await page.locator('.req-card').first().waitFor();
  const header = page.locator('.checklist-header');
  let buttonTops;
  await eventually(async () => {
    buttonTops = await header.locator('.btn-new').evaluateAll((buttons) => buttons.map((b) => Math.round(b.getBoundingClientRect().top)));
    assert.equal(buttonTops.length, 2, 'the pair switch and the review button');
  });
  if (new Set(buttonTops).size !== 1) fault(`checklist: the header's buttons stack (tops ${buttonTops.join(', ')})`);
  await page.getByRole('button', { name: 'Toggle context panel' }).click();
  const panel = page.locator('.app-shell__context');
  await page.locator('.req-card__header').first().click();
  await page.locator('.req-card__answer--pass').first().click();
  await page.locator('.req-card__answer--pass.active').first().waitFor();
  await panel.getByRole('tab', { name: evidenceTab[lang] }).click();
  await queueDialogAnswers(bridge, [files]);
  await panel.locator('.evidence-dropzone').getByRole('button').first().click();
  await panel.locator('.evidence-item').nth(2).waitFor();
  await panel.locator('.evidence-item__row').first().click();
  await panel.locator('.evidence-manager__bundles button[aria-expanded]').click();
  await check('checklist-evidence');
  await panel.locator('.tab-panel').evaluate((el) => el.scrollTo(0, el.scrollHeight));
  await check('checklist-evidence-scrolled');
  await page.locator('.req-card__answer--fail').first().click();
  await page.locator('.req-card__answer--fail.active').first().waitFor();
  for (const [index, name] of [[0, 'resources'], [2, 'finding'], [3, 'action']]) {
    await panel.getByRole('tab').nth(index).click();
    await check(`checklist-${name}`);
  }

  // A session started from its hub card: its period in the title, the legal basis cards.
  await sidebar(page, 1).click();
  await hubTabs.nth(1).click();
  await page.locator('.framework-card').first().getByRole('button').click();
  await page.locator('.req-card').nth(1).waitFor();
  await eventually(async () => assert.match(await header.locator('.checklist-header__name').textContent(), /— \d{4}-\d{2}$/));
  await page.locator('.req-card__header').nth(1).click();
  await panel.getByRole('tab').nth(0).click();
  await panel.locator('.legal-basis-card').first().waitFor();
  await check('checklist-legal');
  await panel.locator('.legal-basis-card').first().click();
  await page.locator('.legal-drawer').waitFor();
  await check('checklist-legal-drawer');
  await page.keyboard.press('Escape');
  await page.locator('.legal-drawer').getByRole('button').first().click();
  await page.locator('.legal-drawer').waitFor({ state: 'detached' });

  await header.locator('.btn-primary').click();
  await page.locator('.assessment-review').waitFor();
  await check('review');

  await sidebar(page, 3).click();
  await page.locator('.reports-card').first().waitFor({ timeout: startTimeoutMs });
  await check('reports');
  const select = page.locator('.reports-view__session-select');
  const construction = await select.locator('option', { hasText: 'CONSTRUCTION_LEGAL' }).first().getAttribute('value');
  await select.selectOption(construction);
  await page.locator('.reports-card').nth(2).waitFor({ timeout: startTimeoutMs });
  await check('reports-construction');

  await sidebar(page, 4).click();
  await page.locator('[data-workspace="library"]').waitFor();
  await check('library');
  await sidebar(page, 5).click();
  await page.locator('.feedback-view__form').waitFor();
  await check('feedback');
  await sidebar(page, 6).click();
  const sections = page.locator('.settings-view__nav-item');
  for (let index = 0; index < 4; index += 1) {
    await sections.nth(index).click();
    await check(`settings-${index + 1}`);
  }
  await sidebar(page, 7).click();
  await page.locator('.about-card').first().waitFor();
  await check('about');
}

// A hub card's date is its session's local day as the chosen language writes it, as the
// evidence cards write theirs, whatever the web view's own language.
async function expectHubDate(page, lang, field) {
  const card = page.locator('.hub-session').first();
  await eventually(async () => {
    const id = await card.getAttribute('data-session');
    const session = (await runCommand(bridge, 'cmd_list_sessions')).find((s) => s.id === id);
    const day = new Date(session[field]).toLocaleDateString(lang === 'en' ? 'en-US' : 'vi-VN');
    assert.equal(await card.locator('.hub-session__date').textContent(), day);
  });
}

async function axeContrastFaults(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { runOnly: ['color-contrast'], resultTypes: ['violations'] });
    return result.violations.flatMap((v) => v.nodes.map((n) => `${n.target.join(' ')}: ${n.any.map((a) => a.message).join('; ')}`));
  });
}

for (const lang of ['vi', 'en']) {
  test(`${lang}: every screen in the dark theme reads at WCAG AA contrast and lays its text out whole`, { timeout: 1_200_000 }, async () => {
    const page = await browser.newPage();
    await page.goto(bridge.url);
    await page.evaluate((l) => localStorage.setItem('kestrova-locale', l), lang);
    await page.reload();
    await shellShown(page);
    await page.getByRole('button', { name: 'Toggle dark/light theme' }).click();
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'dark');

    const faults = [];
    await walkScreens(page, lang, async (screen) => {
      await settle(page);
      await page.screenshot({ path: `${artifacts}${lang}-${screen}.png` });
      for (const fault of await page.evaluate(textLayoutFaults, { ellipsis: ellipsisBoxes, oneLine: oneLineBoxes })) {
        faults.push(`${screen}: ${fault}`);
      }
      for (const fault of await axeContrastFaults(page)) faults.push(`${screen}: contrast ${fault}`);
    }, (fault) => faults.push(fault));
    assert.deepEqual(faults, [], faults.join('\n'));
    await page.close();
  });
}
