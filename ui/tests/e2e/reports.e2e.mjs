// The reports view in Chromium through kestrova-bridge, on the core's real commands: the
// full demo set's sessions and an empty one of each other framework saved as PDF and Excel
// through the dialog queue, a cancelled save, the assessment package with both reports, and
// the report of a session a demo reinstall removed (last: the reinstall replaces the sessions).
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/reports.e2e.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { after, before, test } from 'node:test';
import ExcelJS from 'exceljs';
import { launchBrowser, makeRoot, queueDialogAnswers, runCommand, shellShown, startBridge } from './harness.mjs';

const { root, remove } = makeRoot('kestrova-reports-e2e-');
let browser;
let bridge;
let sessions;

const command = (name, args) => runCommand(bridge, name, args);

before(async () => {
  bridge = await startBridge(root, 'reports');
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
  await command('cmd_install_demo_dataset', { profile: 'full', wipe: true });
  // The frameworks the demo set leaves out, unanswered.
  for (const frameworkId of ['VN_LAW', 'ZEL_AUDIT', 'CONSTRUCTION_CONTRACTOR']) {
    await command('cmd_create_session', { name: `Phiên ${frameworkId}`, periodLabel: '2026-05', frameworkId });
  }
  sessions = await command('cmd_list_sessions');
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

// Opens the reports view, after `prepare` of the page; records the page's errors and the
// commands it sends.
async function openReports(prepare = async () => {}) {
  const page = await browser.newPage();
  await prepare(page);
  const errors = [];
  const sent = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) errors.push(message.text());
  });
  page.on('request', (request) => {
    const match = /\/ipc\/([^/?]+)$/.exec(request.url());
    if (match) sent.push({ name: decodeURIComponent(match[1]), body: request.postData() });
  });
  await page.goto(bridge.url);
  await shellShown(page);
  await page.keyboard.press('Control+4');
  await page.locator('.reports-panel').waitFor({ timeout: 60_000 });
  return { page, errors, sent };
}

async function showSession(page, session) {
  await page.locator('#reports-session-select').selectOption(session.id);
  await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 60_000 });
  // The charts of this session are drawn off-screen.
  await page.locator('.chart-panel [data-chart-id="bar-category"]').waitFor({ state: 'attached', timeout: 60_000 });
}

// Saves one report through the dialog queue and resolves with the written path.
async function saveReport(page, buttonName, path) {
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: buttonName, exact: true }).click();
  await page.locator('.reports-card__path', { hasText: path }).waitFor({ timeout: 120_000 });
  return path;
}

function pdfText(path) {
  return execFileSync('pdftotext', ['-enc', 'UTF-8', path, '-'], { encoding: 'utf8' });
}

function pdfImageCount(path) {
  const listing = execFileSync('pdfimages', ['-list', path], { encoding: 'utf8' }).trim().split('\n');
  return listing.length - 2;
}

function zipEntries(path) {
  return execFileSync('unzip', ['-Z1', path], { encoding: 'utf8' }).trim().split('\n');
}

function assertPdf(path) {
  assert.equal(readFileSync(path).subarray(0, 5).toString('latin1'), '%PDF-');
  const text = pdfText(path);
  assert.match(text, /Kestrova/);
  assert.match(text, /DISCLAIMER/);
  return text;
}

function assertWorkbook(path) {
  const entries = zipEntries(path);
  for (const part of ['[Content_Types].xml', 'xl/workbook.xml', 'xl/styles.xml']) assert.ok(entries.includes(part), part);
  assert.ok(entries.some((entry) => /^xl\/worksheets\/sheet\d+\.xml$/.test(entry)));
  return entries;
}

// The section rows of a checklist sheet: their first cell, in sheet order.
async function sectionRows(path, sheetName) {
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.readFile(path);
  const labels = [];
  workbook.getWorksheet(sheetName).eachRow((row) => {
    if (row.getCell(1).fill?.fgColor?.argb === 'FFE8F0F5') labels.push(String(row.getCell(1).value));
  });
  return labels;
}

// Sheets grouped by section, with the catalog whose categories name the sections.
const sectionSheets = {
  LABOR_ETHIC: { sheet: 'LABOR & ETHIC', catalogFile: 'labor-ethic-catalog.json' },
  CONSTRUCTION_LEGAL: { sheet: 'Hồ sơ pháp lý', catalogFile: 'construction-legal-catalog.json' },
  CONSTRUCTION_SITE: { sheet: 'Kiểm tra hiện trường', catalogFile: 'construction-site-catalog.json' },
};

// The names of the catalog's categories that hold items, in catalog order.
function usedCategoryNames(catalogFile) {
  const catalog = JSON.parse(readFileSync(new URL(`../../catalog-data/${catalogFile}`, import.meta.url), 'utf8'));
  const used = new Set(catalog.reports.map((report) => report.categoryCode));
  return catalog.categories.filter((category) => used.has(category.code)).map((category) => category.nameVi);
}

const checklistFrameworks = ['ZEL_VN_AUDIT', 'ZEL_AUDIT', 'LABOR_ETHIC', 'CONSTRUCTION_LEGAL', 'CONSTRUCTION_SITE', 'CONSTRUCTION_CONTRACTOR'];

const excelButtons = {
  ZEL_VN_AUDIT: 'Xuất Kiểm tra ZEL Việt Nam (Excel)',
  ZEL_AUDIT: 'Xuất Kiểm tra ZEL Việt Nam (Excel)',
  LABOR_ETHIC: 'Xuất Lao động & Đạo đức (Excel)',
  CONSTRUCTION_LEGAL: 'Xuất hồ sơ pháp lý XD',
  CONSTRUCTION_SITE: 'Xuất biên bản hiện trường',
};

test('a session of every framework saves a PDF with its charts and its Excel workbook', { timeout: 600_000 }, async () => {
  const { page, errors } = await openReports();
  const frameworks = new Set(sessions.map((s) => s.framework_id));
  assert.equal(frameworks.size, 7, [...frameworks].join(', '));
  for (const [index, session] of sessions.entries()) {
    await showSession(page, session);
    const pdf = await saveReport(page, 'Xuất PDF tóm tắt', join(root, `report-${index}.pdf`));
    const text = assertPdf(pdf);
    assert.ok(text.includes(session.name), `${session.name} in its PDF`);
    // Gauge, pie, donut and bars, and the radar from three categories on.
    assert.ok(pdfImageCount(pdf) >= 4, `${session.name}: ${pdfImageCount(pdf)} images`);

    const button = excelButtons[session.framework_id] ?? 'Xuất Excel chi tiết';
    const xlsx = await saveReport(page, button, join(root, `report-${index}.xlsx`));
    const entries = assertWorkbook(xlsx);
    // Each category's items together under one section row named by the category, whatever
    // order the library keeps them in.
    const sections = sectionSheets[session.framework_id];
    if (sections) {
      assert.deepEqual(await sectionRows(xlsx, sections.sheet), usedCategoryNames(sections.catalogFile), session.name);
    }
    // The general workbook carries the charts on a sheet of their own.
    if (!checklistFrameworks.includes(session.framework_id)) {
      assert.ok(entries.filter((entry) => entry.startsWith('xl/media/')).length >= 4, `${session.name}: ${entries.join(' ')}`);
    }
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('a PDF asked for as soon as the form shows waits for its charts', { timeout: 180_000 }, async () => {
  const { page, errors } = await openReports();
  // The view starts on the newest open session; its button is clicked without waiting.
  const pdf = await saveReport(page, 'Xuất PDF tóm tắt', join(root, 'early.pdf'));
  assertPdf(pdf);
  assert.ok(pdfImageCount(pdf) >= 4, `${pdfImageCount(pdf)} images`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a cancelled save shows its plain text and the form stays usable', { timeout: 180_000 }, async () => {
  const { page, errors } = await openReports();
  await showSession(page, sessions[0]);
  await queueDialogAnswers(bridge, [null]);
  await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
  await page.locator('.reports-card__error', { hasText: 'Đã hủy lưu file.' }).waitFor({ timeout: 120_000 });
  assert.equal(await page.locator('.reports-card__error').textContent(), 'Đã hủy lưu file.');
  assert.equal(await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).isEnabled(), true);
  assert.equal(await page.locator('.shell-notice').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the package carries both reports and the core writes it', { timeout: 300_000 }, async () => {
  const { page, errors, sent } = await openReports();
  const session = sessions.find((s) => s.framework_id === 'ZEL_VN_AUDIT') ?? sessions[0];
  await showSession(page, session);
  const path = join(root, 'package.zip');
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: /^(Xuất gói ZIP|Xuất hồ sơ ZIP)$/ }).click();
  await page.locator('.reports-card__info', { hasText: path }).waitFor({ timeout: 180_000 });

  const call = sent.find((request) => request.name === 'cmd_export_assessment_package');
  const input = JSON.parse(call.body).input;
  assert.equal(input.sessionId, session.id);
  assert.equal(input.evidenceMode, 'ALL');
  assert.equal('selectedEvidenceIds' in input, false);
  assert.deepEqual(Buffer.from(input.reportPdf.slice(0, 5)).toString('latin1'), '%PDF-');

  const entries = zipEntries(path);
  for (const entry of ['Report.pdf', 'Report.xlsx', 'manifest.json', 'assessment.json']) assert.ok(entries.includes(entry), entry);
  const unpacked = join(root, 'unpacked');
  execFileSync('unzip', ['-q', '-o', path, 'Report.pdf', 'Report.xlsx', '-d', unpacked]);
  assertPdf(join(unpacked, 'Report.pdf'));
  assertWorkbook(join(unpacked, 'Report.xlsx'));
  assert.deepEqual(errors, []);
  await page.close();
});

// What a report export writes when the user leaves the view at once: the single reports
// through the file plug-in, the package through the core.
const leftExports = {
  pdf: { button: 'Xuất PDF tóm tắt', file: 'left.pdf', written: 'plugin:fs|write_file' },
  xlsx: { button: 'Xuất Excel chi tiết', file: 'left.xlsx', written: 'plugin:fs|write_file' },
  zip: { button: /^(Xuất gói ZIP|Xuất hồ sơ ZIP)$/, file: 'left.zip', written: 'cmd_export_assessment_package' },
};

// The charts a saved export carries: the PDF's chart page (its own or the package's Report.pdf),
// the general workbook's chart sheet.
function assertChartsSaved(kind, path) {
  if (kind === 'xlsx') {
    const media = zipEntries(path).filter((entry) => entry.startsWith('xl/media/'));
    assert.ok(media.length >= 4, `${path}: ${media.join(' ')}`);
    return;
  }
  let pdf = path;
  if (kind === 'zip') {
    const unpacked = join(root, `unpacked-${basename(path)}`);
    execFileSync('unzip', ['-q', '-o', path, 'Report.pdf', '-d', unpacked]);
    pdf = join(unpacked, 'Report.pdf');
  }
  const text = assertPdf(pdf);
  assert.match(text, /Biểu đồ tổng quan/);
  assert.ok(pdfImageCount(pdf) >= 4, `${pdf}: ${pdfImageCount(pdf)} images`);
  return text;
}

// The pattern of a button's whole name, for a look-up inside the page.
const namePattern = (button) => (typeof button === 'string' ? `^${button}$` : button.source);

// Presses the button named by `pattern` in the panel of the session named `sessionName` from
// inside the page, in the observer of the change that shows it enabled, before any later task of
// the page runs; the handle's `pressed` resolves once pressed.
function pressWhenEnabled(page, sessionName, pattern) {
  return page.evaluateHandle(
    ([heading, source]) => {
      const name = new RegExp(source);
      const enabledButton = () => {
        const panel = document.querySelector('.reports-panel');
        if (panel?.querySelector('h3')?.textContent !== heading) return null;
        return [...panel.querySelectorAll('button')].find((b) => !b.disabled && name.test(b.textContent.trim())) ?? null;
      };
      let observer;
      const pressed = new Promise((resolve) => {
        observer = new MutationObserver(() => {
          const button = enabledButton();
          if (!button) return;
          observer.disconnect();
          button.click();
          resolve();
        });
      });
      observer.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ['disabled'] });
      return { pressed };
    },
    [`Phiên: ${sessionName}`, pattern],
  );
}

// Exports asked for while the chosen session's charts may still be loading or being drawn, in
// the view as first opened or after leaving it for the home view and coming back each time:
// pressed from inside the page as soon as the button shows enabled, then 0, 300 and 1,000 ms
// after choosing the session.
const earlyExports = [
  { kind: 'pdf', visit: 'first' },
  { kind: 'zip', visit: 'first' },
  { kind: 'pdf', visit: 'later' },
  { kind: 'zip', visit: 'later' },
];

for (const { kind, visit } of earlyExports) {
  test(`a ${kind} export asked for as its button shows, and 0, 300 and 1,000 ms after choosing a session on a ${visit} visit is saved with its charts`, { timeout: 600_000 }, async () => {
    const { page, errors } = await openReports();
    // The sessions with the most answers, whose chart data take longest to load.
    const chosen = ['ZEL_VN_AUDIT', 'CONSTRUCTION_LEGAL'].map((id) => sessions.find((s) => s.framework_id === id));
    // null: pressed as the button shows.
    for (const delayMs of [null, 0, 300, 1_000]) {
      if (visit === 'later') {
        await page.keyboard.press('Control+1');
        await page.locator('.home-hero').waitFor({ timeout: 60_000 });
        await page.keyboard.press('Control+4');
        await page.locator('.reports-panel').waitFor({ timeout: 60_000 });
      }
      const shownId = await page.locator('#reports-session-select').inputValue();
      const session = chosen.find((s) => s.id !== shownId);
      const when = delayMs === null ? 'as shown' : `${delayMs} ms`;
      const path = join(root, `early-${visit}-${delayMs ?? 'shown'}.${kind}`);
      await queueDialogAnswers(bridge, [path]);
      const { button } = leftExports[kind];
      if (delayMs === null) {
        const press = await pressWhenEnabled(page, session.name, namePattern(button));
        await page.locator('#reports-session-select').selectOption(session.id);
        await press.evaluate((handle) => handle.pressed);
      } else {
        await page.locator('#reports-session-select').selectOption(session.id);
        await page.waitForTimeout(delayMs);
        await page.getByRole('button', { name: button, exact: typeof button === 'string' }).click();
      }
      // The saved file or the failure, whichever the panel tells.
      const outcome = page.locator(`${kind === 'pdf' ? '.reports-card__path' : '.reports-card__info'}, .reports-card__error`);
      await outcome.waitFor({ timeout: 180_000 });
      assert.ok((await outcome.textContent()).includes(path), `${when}: ${await outcome.textContent()}`);
      const text = assertChartsSaved(kind, path);
      assert.ok(text.includes(session.name), `${when}: ${session.name} in its PDF`);
    }
    // In one visit each outcome is told in the panel only; an outcome the view was left just
    // after goes on to the home view as well.
    if (visit === 'first') assert.equal(await page.locator('.shell-notice').count(), 0);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// A second press 100 ms after the first, while the first is under way (the package's dialog still
// open), finds the button busy: one dialog, one file written.
for (const kind of ['pdf', 'zip']) {
  test(`a ${kind} export pressed twice within 100 ms asks for one path and writes one file`, { timeout: 300_000 }, async () => {
    const { button, file, written } = leftExports[kind];
    // The user takes a moment over the dialog.
    const { page, errors, sent } = await openReports((opened) =>
      opened.route((url) => decodeURIComponent(url.pathname).endsWith('/ipc/plugin:dialog|save'), async (route) => {
        await new Promise((resolve) => setTimeout(resolve, 500));
        await route.continue();
      }),
    );
    const session = sessions.find((s) => s.framework_id === 'VN_LAW');
    await showSession(page, session);
    const path = join(root, `twice-${file}`);
    const unused = join(root, `twice-unused-${file}`);
    await queueDialogAnswers(bridge, [path, unused]);
    // The button itself: its name changes while it is busy.
    const target = await page.getByRole('button', { name: button, exact: typeof button === 'string' }).elementHandle();
    await target.click();
    await page.waitForTimeout(100);
    // As the user presses it, enabled or not.
    await target.click({ force: true });
    const outcome = page.locator(`${kind === 'pdf' ? '.reports-card__path' : '.reports-card__info'}, .reports-card__error`);
    await outcome.waitFor({ timeout: 180_000 });
    assert.ok((await outcome.textContent()).includes(path), await outcome.textContent());
    assertChartsSaved(kind, path);
    assert.equal(sent.filter(({ name }) => name === 'plugin:dialog|save').length, 1);
    assert.equal(sent.filter(({ name }) => name === written).length, 1);
    assert.equal(existsSync(unused), false);
    // The second answer was never asked for.
    assert.equal(await command('plugin:dialog|save', {}), unused);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// How long after the click the view is left; the package at 0 ms is left while its save
// dialog is still being answered.
const leftAfterMs = [
  ['pdf', 100],
  ['pdf', 400],
  ['xlsx', 100],
  ['xlsx', 400],
  ['zip', 0],
  ['zip', 100],
  ['zip', 400],
];

for (const [kind, delayMs] of leftAfterMs) {
  test(`a ${kind} export asked for as the form shows and the view left ${delayMs} ms later is saved with its charts and told there`, { timeout: 300_000 }, async () => {
    const { button, file, written } = leftExports[kind];
    // The file reaches the core only once the view was left, however soon the export gets there:
    // the export is still under way when another view is asked for.
    let leave;
    const left = new Promise((resolve) => {
      leave = resolve;
    });
    const { page, errors } = await openReports((opened) =>
      opened.route((url) => decodeURIComponent(url.pathname).endsWith(`/ipc/${written}`), async (route) => {
        await left;
        await route.continue();
      }),
    );
    // A session of the general report, whose workbook carries the charts too.
    const session = sessions.find((s) => s.framework_id === 'VN_LAW');
    await page.locator('#reports-session-select').selectOption(session.id);
    await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 60_000 });
    const path = join(root, `${delayMs}-${file}`);
    await queueDialogAnswers(bridge, [path]);
    const done = page.waitForResponse((response) => decodeURIComponent(response.url()).endsWith(`/ipc/${written}`), { timeout: 180_000 });
    await page.getByRole('button', { name: button, exact: typeof button === 'string' }).click();
    await page.waitForTimeout(delayMs);
    await page.keyboard.press('Control+1');
    await page.locator('.reports-panel').waitFor({ state: 'detached', timeout: 60_000 });
    leave();

    assert.equal((await done).status(), 200);
    assertChartsSaved(kind, path);
    // The home view tells that the file was saved, naming it.
    await page.locator('.home-hero').waitFor({ timeout: 60_000 });
    await page.locator('.shell-notice--success', { hasText: path }).waitFor({ timeout: 60_000 });
    assert.equal(await page.locator('.shell-notice').count(), 1);
    // No chart panel outlives the export.
    await page.locator('.chart-panel').waitFor({ state: 'detached', timeout: 30_000 });
    assert.deepEqual(errors, []);
    await page.close();
  });
}

for (const [name, button] of [
  ['PDF', 'Xuất PDF tóm tắt'],
  ['Excel', 'Xuất Excel chi tiết'],
  ['ZIP', 'Xuất gói ZIP'],
]) {
  test(`a ${name} export whose charts cannot be had shows why and writes nothing`, { timeout: 300_000 }, async () => {
    const { page, errors, sent } = await openReports((opened) =>
      opened.route('**/ipc/cmd_category_stats', (route) => route.fulfill({ status: 400, json: 'Lỗi đọc giả lập.' })),
    );
    const session = sessions.find((s) => s.framework_id === 'VN_LAW');
    await page.locator('#reports-session-select').selectOption(session.id);
    await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 60_000 });
    const path = join(root, `no-charts.${name.toLowerCase()}`);
    await queueDialogAnswers(bridge, [path]);
    await page.getByRole('button', { name: button, exact: true }).click();
    const text = 'Không lấy được biểu đồ của báo cáo nên chưa lưu file nào.';
    await page.locator('.reports-card__error', { hasText: text }).waitFor({ timeout: 120_000 });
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

test('a PDF export whose charts cannot be had, left for the home view 100 ms after the click, writes nothing and is told there until dismissed', { timeout: 300_000 }, async () => {
  // The chart data fail only once the view was left.
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  const { page, errors, sent } = await openReports((opened) =>
    opened.route('**/ipc/cmd_category_stats', async (route) => {
      await released;
      await route.fulfill({ status: 400, json: 'Lỗi đọc giả lập.' });
    }),
  );
  const session = sessions.find((s) => s.framework_id === 'VN_LAW');
  await page.locator('#reports-session-select').selectOption(session.id);
  await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 60_000 });
  const path = join(root, 'left-no-charts.pdf');
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
  await page.waitForTimeout(100);
  await page.keyboard.press('Control+1');
  await page.locator('.reports-panel').waitFor({ state: 'detached', timeout: 60_000 });
  await page.locator('.home-hero').waitFor({ timeout: 60_000 });
  release();

  const text = 'Không lấy được biểu đồ của báo cáo nên chưa lưu file nào.';
  const notice = page.locator('.shell-notice--error');
  await notice.waitFor({ timeout: 120_000 });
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
  await page.locator('.reports-panel').waitFor({ timeout: 60_000 });
  assert.equal(await notice.count(), 1);
  assert.equal(await page.locator('.reports-card__error').count(), 0);
  await notice.getByRole('button', { name: 'Đóng', exact: true }).click();
  await notice.waitFor({ state: 'detached', timeout: 30_000 });
  assert.equal(await page.locator('.shell-notices').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

// The chart data have failed before the click, so the panel tells the failure at once.
for (const leftFor of ['home', null]) {
  test(`a PDF export whose charts failed before the click is told once, ${leftFor ? 'in the home view left for 100 ms after the click' : 'in the panel of the view the user stays in'}`, { timeout: 300_000 }, async () => {
    const { page, errors } = await openReports((opened) =>
      opened.route('**/ipc/cmd_category_stats', (route) => route.fulfill({ status: 400, json: 'Lỗi đọc giả lập.' })),
    );
    const session = sessions.find((s) => s.framework_id === 'VN_LAW');
    const failed = page.waitForResponse((response) => response.url().endsWith('/ipc/cmd_category_stats') && response.status() === 400);
    await page.locator('#reports-session-select').selectOption(session.id);
    await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 60_000 });
    await failed;
    await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
    const text = 'Không lấy được biểu đồ của báo cáo nên chưa lưu file nào.';
    if (leftFor) {
      await page.waitForTimeout(100);
      await page.keyboard.press('Control+1');
      await page.locator('.home-hero').waitFor({ timeout: 60_000 });
      const notice = page.locator('.shell-notice--error');
      await notice.waitFor({ timeout: 60_000 });
      assert.deepEqual(await notice.locator('.shell-notice__line').allTextContents(), [text]);
      assert.equal(await notice.locator('.shell-notice__title').textContent(), 'Xuất báo cáo');
    } else {
      await page.locator('.reports-card__error', { hasText: text }).waitFor({ timeout: 60_000 });
    }
    assert.equal(await page.locator('.shell-notice').count(), leftFor ? 1 : 0);
    assert.equal(await page.locator('.reports-card__error').count(), leftFor ? 0 : 1);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// The view keeps the session it loaded; a demo reinstall removes it from the core.
test('the report of a session the core no longer holds shows the core text and writes nothing', { timeout: 300_000 }, async () => {
  const gone = await command('cmd_create_session', { name: 'Phiên sẽ bị xóa', periodLabel: '2026-06', frameworkId: 'VN_LAW' });
  const { page, errors, sent } = await openReports();
  await showSession(page, gone);
  await command('cmd_install_demo_dataset', { profile: 'full', wipe: true });
  assert.equal((await command('cmd_list_sessions')).some((s) => s.id === gone.id), false);

  const path = join(root, 'gone.pdf');
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
  await page.locator('.reports-card__error', { hasText: 'Không tìm thấy phiên đánh giá.' }).waitFor({ timeout: 120_000 });
  assert.equal(await page.locator('.reports-card__error').textContent(), 'Không tìm thấy phiên đánh giá.');
  assert.equal(await page.locator('.reports-card__saved').count(), 0);
  assert.deepEqual(
    sent.filter(({ name }) => name === 'plugin:dialog|save' || name === 'plugin:fs|write_file'),
    [],
  );
  assert.equal(existsSync(path), false);
  // The dialog never asked: its answer is still queued.
  assert.equal(await command('plugin:dialog|save', {}), path);
  assert.deepEqual(errors, []);
  await page.close();
});
