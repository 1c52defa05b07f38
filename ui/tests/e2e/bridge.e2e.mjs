// The page in Chromium through kestrova-bridge: it loads, reaches the core, and the
// shell's refusals and dialog answers work as in the window. Run by CTest:
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/bridge.e2e.mjs
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { invokeInPage, launchBrowser, makeRoot, queueDialogAnswers, startBridge, startTimeoutMs } from './harness.mjs';

const { root, remove } = makeRoot('kestrova-e2e-');
let browser;

const invoke = invokeInPage;

async function openPage(bridge) {
  const page = await browser.newPage();
  await page.goto(bridge.url);
  return page;
}

let bridge;

before(async () => {
  bridge = await startBridge(root, 'main');
  browser = await launchBrowser(root);
});

after(async () => {
  await browser?.close();
  remove();
});

test('the page loads from the embedded assets and reaches the core', async () => {
  const page = await openPage(bridge);
  assert.equal(await page.title(), 'Kestrova');
  // The front end's module scripts ran and replaced the placeholder.
  await page.waitForFunction(() => !document.getElementById('root').textContent.includes('Loading Kestrova...'), null, {
    timeout: startTimeoutMs,
  });
  assert.deepEqual(await invoke(page, 'cmd_get_app_data_path', {}), {
    ok: true,
    value: join(bridge.env.XDG_DATA_HOME, 'Kestrova'),
  });
  const catalog = await page.evaluate(() =>
    fetch('/catalog/assessment-frameworks.json').then((r) => r.headers.get('content-type')),
  );
  assert.equal(catalog, 'application/json');
  await page.close();
});

test('refusals reach the page as error texts', async () => {
  const page = await openPage(bridge);
  const outside = join(bridge.home, 'outside.pdf');
  const cases = [
    ['cmd_no_such_command', {}, 'Command cmd_no_such_command not found'],
    ['plugin:window|close', {}, 'Command plugin:window|close not allowed by ACL'],
    ['plugin:fs|write_file', { path: outside, data: [1] }, `forbidden path: ${outside}`],
  ];
  for (const [name, args, text] of cases) assert.deepEqual(await invoke(page, name, args), { ok: false, error: text });
  assert.equal(existsSync(outside), false);
  await page.close();
});

test('a path chosen in the save dialog is writable once', async () => {
  const page = await openPage(bridge);
  const chosen = join(bridge.home, 'report.pdf');
  await queueDialogAnswers(bridge, [chosen]);
  assert.deepEqual(await invoke(page, 'plugin:dialog|save', { defaultPath: 'report.pdf' }), { ok: true, value: chosen });
  assert.deepEqual(await invoke(page, 'plugin:fs|write_file', { path: chosen, data: [37, 80, 68, 70] }), {
    ok: true,
    value: null,
  });
  assert.equal(readFileSync(chosen, 'utf8'), '%PDF');
  assert.deepEqual(await invoke(page, 'plugin:fs|write_file', { path: chosen, data: [0] }), {
    ok: false,
    error: `forbidden path: ${chosen}`,
  });
  await page.close();
});

test('confirm returns the queued answer and alert returns at once', async () => {
  const page = await openPage(bridge);
  await queueDialogAnswers(bridge, [true, false]);
  assert.deepEqual(await page.evaluate(() => [confirm('Xoá?'), confirm('Xoá?'), alert('Đã lưu.')]), [
    true,
    false,
    undefined,
  ]);
  await page.close();
});

test('the screenshot-tour switch sets the flag in the page, and only with the switch', async () => {
  // Opened first, so that the plain page is older than the tour's 0.8 s when it is checked.
  const plain = await openPage(bridge);
  const tour = await startBridge(root, 'tour', ['--screenshot-tour']);
  try {
    const page = await openPage(tour);
    await page.waitForFunction(() => window.__ZEL_SCREENSHOT_TOUR__ === true, null, { timeout: startTimeoutMs });
    await page.close();
  } finally {
    await tour.stop();
  }
  assert.equal(await plain.evaluate(() => window.__ZEL_SCREENSHOT_TOUR__), undefined);
  await plain.close();
});

test('a page served from another port cannot load the token-bearing script', async () => {
  const own = await openPage(bridge);
  const other = createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(`<!doctype html><title>other</title><script src="${bridge.origin}/__kestrova__/bridge.js"></script>`);
  });
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  try {
    const page = await browser.newPage();
    const script = page.waitForResponse((response) => response.url().endsWith('/__kestrova__/bridge.js'));
    await page.goto(`http://127.0.0.1:${other.address().port}/`);
    const response = await script;
    // The browser sent the cookie: only the fetch metadata tells this page from the bridge's own.
    assert.match((await response.request().allHeaders()).cookie ?? '', /kestrova_token=/);
    assert.equal(response.status(), 403);
    assert.equal(await page.evaluate(() => typeof window.__KESTROVA_INVOKE__), 'undefined');
    await page.close();
  } finally {
    other.close();
  }
  await own.close();
});

test('SIGTERM ends the bridge like closing the window: the exit backup is written', async () => {
  bridge.child.kill('SIGTERM');
  assert.deepEqual(await bridge.exited, { code: 0, signal: null });
  const backups = join(bridge.env.XDG_DATA_HOME, 'Kestrova', 'backups');
  assert.match(readdirSync(backups).join(','), /^backup-\d{8}-\d{6}\.zip$/);
});
