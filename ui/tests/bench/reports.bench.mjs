// The reports view in Chromium through kestrova-bridge: a completed 590-item construction-site
// session saved as PDF and as its Excel workbook, each from the click to the bytes handed to
// the core (report data, charts and their capture included; the save dialog's own time left
// out), with the page's peak JS heap during the builds. Prints medians.
//   KESTROVA_BRIDGE=build/kestrova-bridge node ui/tests/bench/reports.bench.mjs
import { chromiumFlags, launchBrowser, makeRoot, queueDialogAnswers, runCommand, shellShown, startBridge } from '../e2e/harness.mjs';
import { join } from 'node:path';

const runs = 5;
const values = ['PASS', 'PASS', 'PASS', 'FAIL', 'PARTIAL', 'N_A'];

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const ms = (value) => `${value.toFixed(0)} ms`;
const mib = (bytes) => `${(bytes / 1048576).toFixed(1)} MiB`;

// Watches the page's calls: when the save dialog was asked and answered, when the bytes left,
// and the largest JS heap seen meanwhile.
function instrument(page) {
  return page.evaluate(() => {
    const marks = { dialog: [], written: null, peak: 0 };
    window.__reportBenchMarks = marks;
    const original = window.fetch.bind(window);
    window.fetch = async (input, init) => {
      const url = String(input);
      const started = performance.now();
      if (url.endsWith('/ipc/plugin%3Afs%7Cwrite_file')) marks.written ??= started;
      const reply = await original(input, init);
      if (url.endsWith('/ipc/plugin%3Adialog%7Csave')) marks.dialog.push(performance.now() - started);
      return reply;
    };
    setInterval(() => {
      marks.peak = Math.max(marks.peak, performance.memory.usedJSHeapSize);
    }, 5);
  });
}

// Clicks the button and resolves with the time to the bytes handed over, less the dialog's.
async function timeBuild(page, buttonName) {
  await page.evaluate(() => {
    const marks = window.__reportBenchMarks;
    marks.dialog = [];
    marks.written = null;
    marks.peak = performance.memory.usedJSHeapSize;
  });
  const start = await page.evaluate(() => performance.now());
  await page.getByRole('button', { name: buttonName, exact: true }).click();
  await page.locator('.reports-card__saved').waitFor({ timeout: 60_000 });
  const marks = await page.evaluate(() => window.__reportBenchMarks);
  if (marks.written === null) throw new Error('no bytes were handed to the core');
  return { ms: marks.written - start - marks.dialog.reduce((sum, value) => sum + value, 0), peak: marks.peak };
}

const { root, remove } = makeRoot('kestrova-reports-bench-');
const bridge = await startBridge(root, 'bench');
const browser = await launchBrowser(root, {
  viewport: { width: 1280, height: 820 },
  args: [...chromiumFlags, '--enable-precise-memory-info'],
});
try {
  const session = await runCommand(bridge, 'cmd_create_session', {
    name: 'Hiện trường đo',
    periodLabel: '2026-01',
    frameworkId: 'CONSTRUCTION_SITE',
  });

  const page = await browser.newPage();
  await page.goto(bridge.url);
  await shellShown(page);
  // The catalog's keys as the page reads them, each answered through the core.
  const keys = await page.evaluate(async () => {
    const reply = await fetch('/catalog/construction-site-catalog.json');
    return (await reply.json()).reports.map((report) => report.stableKey);
  });
  for (const [index, stableKey] of keys.entries()) {
    await runCommand(bridge, 'cmd_save_response', {
      sessionId: session.id,
      stableKey,
      response: values[index % values.length],
      notes: index % 3 === 0 ? `Ghi chú ${index}` : null,
    });
  }
  await page.reload();
  await shellShown(page);
  await page.keyboard.press('Control+4');
  await page.locator('.reports-panel').waitFor({ timeout: 60_000 });
  await page.locator('.chart-panel [data-chart-id="bar-category"]').waitFor({ state: 'attached', timeout: 60_000 });
  await page.waitForTimeout(1000);
  await instrument(page);

  const excelButton = 'Xuất biên bản hiện trường';
  const results = { pdf: [], xlsx: [] };
  for (let run = 0; run < runs; run += 1) {
    await queueDialogAnswers(bridge, [join(root, `report-${run}.pdf`)]);
    results.pdf.push(await timeBuild(page, 'Xuất PDF tóm tắt'));
    await queueDialogAnswers(bridge, [join(root, `report-${run}.xlsx`)]);
    results.xlsx.push(await timeBuild(page, excelButton));
  }
  const answered = (await runCommand(bridge, 'cmd_list_responses', { sessionId: session.id })).length;
  for (const [kind, target] of [
    ['pdf', 1500],
    ['xlsx', 500],
  ]) {
    const times = results[kind].map((r) => r.ms);
    const peak = Math.max(...results[kind].map((r) => r.peak));
    console.log(
      `${kind.toUpperCase()} of the ${answered}-answer session, click to bytes handed to the core: median ${ms(median(times))} of ${runs} (${times.map(ms).join(', ')}); target ${target} ms; peak JS heap ${mib(peak)}`,
    );
  }
} finally {
  await browser.close();
  await bridge.stop();
  remove();
}
