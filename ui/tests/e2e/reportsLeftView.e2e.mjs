// The reports view in Chromium through kestrova-bridge, on the core's real commands: exports
// whose view is left just after their click, saved with their charts and told in the home view.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/reportsLeftView.e2e.mjs
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { queueDialogAnswers } from './harness.mjs';
import { assertChartsSaved, leftExports, openReports, reportsSuite } from './reportsPage.mjs';

let bridge;
let sessions;
const reports = reportsSuite('kestrova-reports-left-e2e-', (started) => ({ bridge, sessions } = started));
const { root } = reports;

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
  test(`a ${kind} export asked for as the form shows and the view left ${delayMs} ms later is saved with its charts and told there`, { timeout: 900_000 }, async () => {
    const { button, file, written } = leftExports[kind];
    // The file reaches the core only once the view was left, however soon the export gets there:
    // the export is still under way when another view is asked for.
    let leave;
    const left = new Promise((resolve) => {
      leave = resolve;
    });
    const { page, errors } = await openReports(reports, (opened) =>
      opened.route((url) => decodeURIComponent(url.pathname).endsWith(`/ipc/${written}`), async (route) => {
        await left;
        await route.continue();
      }),
    );
    // A session of the general report, whose workbook carries the charts too.
    const session = sessions.find((s) => s.framework_id === 'VN_LAW');
    await page.locator('#reports-session-select').selectOption(session.id);
    await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 300_000 });
    const path = join(root, `${delayMs}-${file}`);
    await queueDialogAnswers(bridge, [path]);
    const done = page.waitForResponse((response) => decodeURIComponent(response.url()).endsWith(`/ipc/${written}`), { timeout: 600_000 });
    await page.getByRole('button', { name: button, exact: typeof button === 'string' }).click();
    await page.waitForTimeout(delayMs);
    await page.keyboard.press('Control+1');
    await page.locator('.reports-panel').waitFor({ state: 'detached', timeout: 300_000 });
    leave();

    assert.equal((await done).status(), 200);
    assertChartsSaved(root, kind, path);
    // The home view tells that the file was saved, naming it.
    await page.locator('.home-hero').waitFor({ timeout: 300_000 });
    await page.locator('.shell-notice--success', { hasText: path }).waitFor({ timeout: 300_000 });
    assert.equal(await page.locator('.shell-notice').count(), 1);
    // No chart panel outlives the export.
    await page.locator('.chart-panel').waitFor({ state: 'detached', timeout: 300_000 });
    assert.deepEqual(errors, []);
    await page.close();
  });
}
