// What the reports view's browser suites share: a bridge on the full demo set with an
// unanswered session of each framework the set leaves out, Chromium at the window's size, and
// the steps and checks of an export.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { after, before } from 'node:test';
import { launchBrowser, makeRoot, queueDialogAnswers, runCommand, shellShown, startBridge } from './harness.mjs';

// Starts the bridge and Chromium under `root` and seeds the sessions; `sessions` as the core
// lists them.
export async function startReports(root) {
  const bridge = await startBridge(root, 'reports');
  const browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
  await runCommand(bridge, 'cmd_install_demo_dataset', { profile: 'full', wipe: true });
  // The frameworks the demo set leaves out, unanswered.
  for (const frameworkId of ['VN_LAW', 'ZEL_AUDIT', 'CONSTRUCTION_CONTRACTOR']) {
    await runCommand(bridge, 'cmd_create_session', { name: `Phiên ${frameworkId}`, periodLabel: '2026-05', frameworkId });
  }
  const sessions = await runCommand(bridge, 'cmd_list_sessions');
  return { root, bridge, browser, sessions };
}

export async function stopReports(reports) {
  await reports?.browser?.close();
  await reports?.bridge?.stop();
}

// A suite's bridge, browser and sessions under a root of its own (named from `prefix`), as
// startReports gives them: filled in before the suite's tests (and handed to `started`), stopped
// and removed after them.
export function reportsSuite(prefix, started = () => {}) {
  const { root, remove } = makeRoot(prefix);
  const suite = { root };
  before(async () => {
    started(Object.assign(suite, await startReports(root)));
  });
  after(async () => {
    await stopReports(suite);
    remove();
  });
  return suite;
}

// Opens the reports view, after `prepare` of the page; records the page's errors and the
// commands it sends.
export async function openReports({ browser, bridge }, prepare = async () => {}) {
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
  await page.locator('.reports-panel').waitFor({ timeout: 300_000 });
  return { page, errors, sent };
}

export async function showSession(page, session) {
  await page.locator('#reports-session-select').selectOption(session.id);
  await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 300_000 });
  // The charts of this session are drawn off-screen.
  await page.locator('.chart-panel [data-chart-id="bar-category"]').waitFor({ state: 'attached', timeout: 300_000 });
}

function pdfText(path) {
  return execFileSync('pdftotext', ['-enc', 'UTF-8', path, '-'], { encoding: 'utf8' });
}

export function pdfImageCount(path) {
  const listing = execFileSync('pdfimages', ['-list', path], { encoding: 'utf8' }).trim().split('\n');
  return listing.length - 2;
}

export function zipEntries(path) {
  return execFileSync('unzip', ['-Z1', path], { encoding: 'utf8' }).trim().split('\n');
}

export function assertPdf(path) {
  assert.equal(readFileSync(path).subarray(0, 5).toString('latin1'), '%PDF-');
  const text = pdfText(path);
  assert.match(text, /Kestrova/);
  assert.match(text, /DISCLAIMER/);
  return text;
}

// What a report export writes when the user leaves the view at once: the single reports
// through the file plug-in, the package through the core.
export const leftExports = {
  pdf: { button: 'Xuất PDF tóm tắt', file: 'left.pdf', written: 'plugin:fs|write_file' },
  xlsx: { button: 'Xuất Excel chi tiết', file: 'left.xlsx', written: 'plugin:fs|write_file' },
  zip: { button: /^(Xuất gói ZIP|Xuất hồ sơ ZIP)$/, file: 'left.zip', written: 'cmd_export_assessment_package' },
};

// The charts a saved export carries: the PDF's chart page (its own or the package's Report.pdf,
// unpacked under `root`), the general workbook's chart sheet.
export function assertChartsSaved(root, kind, path) {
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

// Exports of `kind` asked for while the chosen session's charts may still be loading or being
// drawn, in the view as first opened (`visit` 'first') or after leaving it for the home view and
// coming back each time ('later'): pressed from inside the page as soon as the button shows
// enabled, then 0, 300 and 1,000 ms after choosing the session.
export async function exportEarly(reports, kind, visit) {
  const { root, bridge, sessions } = reports;
  const { page, errors } = await openReports(reports);
  // The sessions with the most answers, whose chart data take longest to load.
  const chosen = ['ZEL_VN_AUDIT', 'CONSTRUCTION_LEGAL'].map((id) => sessions.find((s) => s.framework_id === id));
  // null: pressed as the button shows.
  for (const delayMs of [null, 0, 300, 1_000]) {
    if (visit === 'later') {
      await page.keyboard.press('Control+1');
      await page.locator('.home-hero').waitFor({ timeout: 300_000 });
      await page.keyboard.press('Control+4');
      await page.locator('.reports-panel').waitFor({ timeout: 300_000 });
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
    await outcome.waitFor({ timeout: 600_000 });
    assert.ok((await outcome.textContent()).includes(path), `${when}: ${await outcome.textContent()}`);
    const text = assertChartsSaved(root, kind, path);
    assert.ok(text.includes(session.name), `${when}: ${session.name} in its PDF`);
  }
  // In one visit each outcome is told in the panel only; an outcome the view was left just
  // after goes on to the home view as well.
  if (visit === 'first') assert.equal(await page.locator('.shell-notice').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
}
