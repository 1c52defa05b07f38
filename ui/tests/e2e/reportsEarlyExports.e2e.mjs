// The reports view in Chromium through kestrova-bridge, on the core's real commands: exports
// asked for while the chosen session's charts may still be loading, in the view as first opened,
// and an export pressed twice.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/reportsEarlyExports.e2e.mjs
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { queueDialogAnswers, runCommand } from './harness.mjs';
import { assertChartsSaved, exportEarly, leftExports, openReports, showSession, reportsSuite } from './reportsPage.mjs';

let bridge;
let sessions;
const reports = reportsSuite('kestrova-reports-early-e2e-', (started) => ({ bridge, sessions } = started));
const { root } = reports;

const command = (name, args) => runCommand(bridge, name, args);

for (const kind of ['pdf', 'zip']) {
  test(`a ${kind} export asked for as its button shows, and 0, 300 and 1,000 ms after choosing a session on a first visit is saved with its charts`, { timeout: 1_200_000 }, () =>
    exportEarly(reports, kind, 'first'),
  );
}

// A second press 100 ms after the first, while the first is under way (the package's dialog still
// open), finds the button busy: one dialog, one file written.
for (const kind of ['pdf', 'zip']) {
  test(`a ${kind} export pressed twice within 100 ms asks for one path and writes one file`, { timeout: 900_000 }, async () => {
    const { button, file, written } = leftExports[kind];
    // The user takes a moment over the dialog.
    const { page, errors, sent } = await openReports(reports, (opened) =>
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
    await outcome.waitFor({ timeout: 600_000 });
    assert.ok((await outcome.textContent()).includes(path), await outcome.textContent());
    assertChartsSaved(root, kind, path);
    assert.equal(sent.filter(({ name }) => name === 'plugin:dialog|save').length, 1);
    assert.equal(sent.filter(({ name }) => name === written).length, 1);
    assert.equal(existsSync(unused), false);
    // The second answer was never asked for.
    assert.equal(await command('plugin:dialog|save', {}), unused);
    assert.deepEqual(errors, []);
    await page.close();
  });
}
