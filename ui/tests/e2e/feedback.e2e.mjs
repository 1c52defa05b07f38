// Feedback, its bundle and screen capture through kestrova-bridge, with a private Xvfb
// screen for the capture. Run by CTest:
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/feedback.e2e.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { invokeInPage, launchBrowser, makeRoot, startBridge } from './harness.mjs';

const { root, remove } = makeRoot('kestrova-feedback-e2e-');
let browser;
let bridge;
let page;
let xvfb;

// Starts Xvfb on a free display and answers its name (":N").
function startXvfb() {
  return new Promise((resolve, reject) => {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '640x400x24', '-nolisten', 'tcp', '-noreset'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    child.once('error', reject);
    child.stdio[3].once('data', (chunk) => resolve({ child, display: `:${String(chunk).trim()}` }));
  });
}

const invoke = (name, args) => invokeInPage(page, name, args);

// The PNG as the browser decodes it: its size and how many pixels are not fully opaque.
function decodedPng(png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), { premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    let notOpaque = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] !== 255) notOpaque++;
    return { width: image.width, height: image.height, notOpaque };
  }, png.toString('base64'));
}

before(async () => {
  xvfb = await startXvfb();
  process.env.DISPLAY = xvfb.display;
  delete process.env.ZEL_MARKETING_SCREENSHOTS;
  bridge = await startBridge(root, 'main', ['--screenshot-tour']);
  browser = await launchBrowser(root);
  page = await browser.newPage();
  await page.goto(bridge.url);
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  xvfb?.child.kill('SIGTERM');
  remove();
});

test('a feedback item is recorded, attached to and exported as a bundle', async () => {
  const created = await invoke('cmd_create_feedback', { input: { category: 'BUG', title: 'Lỗi in', description: null } });
  assert.equal(created.ok, true, created.error);
  assert.equal(created.value.status, 'DRAFT');
  assert.equal(created.value.app_version, '2.9.2');

  const source = join(root, 'ghi chú.txt');
  writeFileSync(source, 'nội dung');
  const attached = await invoke('cmd_attach_feedback_file', {
    feedbackId: created.value.id,
    sourcePath: source,
    fileType: 'text',
  });
  assert.equal(attached.ok, true, attached.error);
  assert.equal(readFileSync(attached.value.file_path, 'utf8'), 'nội dung');

  const destination = join(root, 'bundle.zel-feedback');
  const exported = await invoke('cmd_export_feedback_bundle', { feedbackId: created.value.id, destPath: destination });
  assert.deepEqual(exported, { ok: true, value: destination });
  const zip = readFileSync(destination);
  assert.equal(zip.subarray(0, 4).toString('latin1'), 'PK\x03\x04');
  for (const name of ['manifest.json', 'feedback.json', 'diagnostic.json', 'attachments/01-ghi chú.txt'])
    assert.ok(zip.includes(Buffer.from(name)), name);

  const item = await invoke('cmd_get_feedback', { id: created.value.id });
  assert.equal(item.value.status, 'SENT_LOCAL');
  assert.equal(item.value.sent_at, item.value.updated_at);
  const listed = await invoke('cmd_list_feedback', {});
  assert.deepEqual(listed.value, [item.value]);

  const diagnostic = await invoke('cmd_collect_diagnostic_info', {});
  assert.deepEqual(Object.keys(diagnostic.value), ['app_version', 'machine_id', 'os_version']);
  assert.equal(diagnostic.value.machine_id, created.value.machine_id);
});

test('the screen is captured as an opaque PNG of its size; the tour switch is seen', async () => {
  assert.deepEqual(await invoke('cmd_is_screenshot_tour', {}), { ok: true, value: true });
  const shot = await invoke('cmd_capture_screenshot', {});
  assert.equal(shot.ok, true, shot.error);
  assert.match(shot.value, /\/feedback\/screenshot-[0-9a-f-]{36}\.png$/);
  const png = readFileSync(shot.value);
  assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
  assert.equal(png.readUInt32BE(16), 640); // IHDR width
  assert.equal(png.readUInt32BE(20), 400); // IHDR height
  assert.equal(png[25], 6); // colour type RGBA
  assert.deepEqual(await decodedPng(png), { width: 640, height: 400, notOpaque: 0 });

  const marketing = await invoke('cmd_capture_marketing_screenshot', { slug: 'Trang chủ / Tổng quan' });
  assert.equal(marketing.ok, true, marketing.error);
  assert.equal(marketing.value, join(bridge.env.XDG_DATA_HOME, 'Kestrova', 'marketing-screenshots', 'Trang-ch----T-ng-quan.png'));
  assert.ok(existsSync(marketing.value));
});
