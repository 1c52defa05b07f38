// The report charts in Chromium through kestrova-bridge, drawn for a session of every
// framework (the catalogs with the most categories and the longest names among them) and for
// sessions whose pies have many small slices: every text a chart draws lies inside its canvas
// and meets no other, every name is drawn, and every block keeps its size.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/charts.e2e.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { launchBrowser, makeRoot, runCommand, shellShown, startBridge } from './harness.mjs';

const { root, remove } = makeRoot('kestrova-charts-e2e-');
let browser;
let bridge;
let page;
let sessions;

const command = (name, args) => runCommand(bridge, name, args);
const catalogData = new URL('../../catalog-data/', import.meta.url);
const readCatalogFile = (name) => JSON.parse(readFileSync(new URL(name, catalogData), 'utf8'));

// The shipped catalog a framework's sessions are answered from.
function catalogOf(frameworkId) {
  const registry = readCatalogFile('assessment-frameworks.json');
  const file = frameworkId === 'VN_LAW' ? 'report-catalog.json' : registry.frameworks.find((f) => f.id === frameworkId).catalogFile;
  return readCatalogFile(file);
}

// The names the charts give each framework's categories: those of the categories that hold items.
function categoryNames(frameworkId) {
  const catalog = catalogOf(frameworkId);
  const used = new Set(catalog.reports.map((report) => report.categoryCode));
  return catalog.categories.filter((category) => used.has(category.code)).map((category) => category.nameVi);
}

// Answers the first items of a catalog's categories as given: [category code, count, response].
async function answer(sessionId, frameworkId, plan) {
  const { reports } = catalogOf(frameworkId);
  for (const [code, count, response] of plan) {
    const items = reports.filter((report) => report.categoryCode === code).slice(0, count);
    for (const item of items) await command('cmd_save_response', { sessionId, stableKey: item.stableKey, response, notes: null });
  }
}

// Every text drawn on a canvas since it was last cleared, with its box in canvas pixels: the
// advance and the ink of the text, the font's ascent and descent, through the canvas transform.
function recordCanvasTexts() {
  const drawn = new WeakMap();
  window.__chartTexts = (canvas) => drawn.get(canvas) ?? [];
  const proto = CanvasRenderingContext2D.prototype;
  const { fillText, strokeText, clearRect } = proto;
  function record(ctx, text, x, y, maxWidth) {
    const m = ctx.measureText(text);
    const squeeze = maxWidth !== undefined && m.width > maxWidth ? maxWidth / m.width : 1;
    const align = ctx.textAlign;
    const advanceLeft = align === 'right' || align === 'end' ? -m.width : align === 'center' ? -m.width / 2 : 0;
    const left = Math.min(advanceLeft, -m.actualBoundingBoxLeft) * squeeze;
    const right = Math.max(advanceLeft + m.width, m.actualBoundingBoxRight) * squeeze;
    const top = -Math.max(m.fontBoundingBoxAscent, m.actualBoundingBoxAscent);
    const bottom = Math.max(m.fontBoundingBoxDescent, m.actualBoundingBoxDescent);
    const t = ctx.getTransform();
    const corners = [
      [x + left, y + top],
      [x + right, y + top],
      [x + left, y + bottom],
      [x + right, y + bottom],
    ].map(([cx, cy]) => [t.a * cx + t.c * cy + t.e, t.b * cx + t.d * cy + t.f]);
    const xs = corners.map((c) => c[0]);
    const ys = corners.map((c) => c[1]);
    const list = drawn.get(ctx.canvas) ?? [];
    list.push({ text: String(text), font: ctx.font, left: Math.min(...xs), right: Math.max(...xs), top: Math.min(...ys), bottom: Math.max(...ys) });
    drawn.set(ctx.canvas, list);
  }
  proto.fillText = function (text, x, y, maxWidth) {
    record(this, text, x, y, maxWidth);
    return maxWidth === undefined ? fillText.call(this, text, x, y) : fillText.call(this, text, x, y, maxWidth);
  };
  proto.strokeText = function (text, x, y, maxWidth) {
    record(this, text, x, y, maxWidth);
    return maxWidth === undefined ? strokeText.call(this, text, x, y) : strokeText.call(this, text, x, y, maxWidth);
  };
  proto.clearRect = function (x, y, w, h) {
    const t = this.getTransform();
    if (t.a * w >= this.canvas.width && t.d * h >= this.canvas.height) drawn.delete(this.canvas);
    return clearRect.call(this, x, y, w, h);
  };
}

// What the panel shows now: each block's size, what overflows it, and its canvas's texts.
function readPanel() {
  return [...document.querySelectorAll('.chart-panel [data-chart-id]')].map((block) => {
    const outer = block.getBoundingClientRect();
    const overflowing = [...block.querySelectorAll('*')]
      .filter((element) => {
        const inner = element.getBoundingClientRect();
        return inner.left < outer.left - 0.5 || inner.top < outer.top - 0.5 || inner.right > outer.right + 0.5 || inner.bottom > outer.bottom + 0.5;
      })
      .map((element) => element.outerHTML.slice(0, 80));
    const canvas = block.querySelector('canvas');
    return {
      id: block.dataset.chartId,
      width: outer.width,
      height: outer.height,
      overflowing,
      canvas: canvas ? { width: canvas.width, height: canvas.height } : null,
      texts: canvas ? window.__chartTexts(canvas) : [],
    };
  });
}

// The panel once the charts of the shown session have been drawn and stay as they are; gives up
// after 300 s.
async function settledPanel() {
  let last = '';
  let steady = 0;
  for (const deadline = Date.now() + 300_000; Date.now() < deadline; ) {
    const panel = await page.evaluate(readPanel);
    const drawn = panel.some((block) => block.id === 'bar-category' && block.texts.length > 0);
    const signature = JSON.stringify(panel);
    steady = drawn && signature === last ? steady + 1 : 0;
    if (steady >= 3) return panel;
    last = signature;
    await page.waitForTimeout(200);
  }
  throw new Error('the charts did not settle');
}

async function showSession(session) {
  await page.locator('#reports-session-select').selectOption(session.id);
  await page.locator('.reports-panel h3', { hasText: `Phiên: ${session.name}` }).waitFor({ timeout: 300_000 });
  await page.locator('.chart-panel [data-chart-id="bar-category"]').waitFor({ state: 'attached', timeout: 300_000 });
  return settledPanel();
}

const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const describeText = (t) => `"${t.text}" [${t.left.toFixed(1)}, ${t.top.toFixed(1)}, ${t.right.toFixed(1)}, ${t.bottom.toFixed(1)}]`;

const blockSizes = { 'result-pie': [480, 380], 'risk-donut': [480, 380], radar: [450, 320], 'bar-category': [700, 320] };

function assertBlocks(session, panel) {
  for (const block of panel) {
    const where = `${session.name}, ${block.id}`;
    if (blockSizes[block.id]) assert.deepEqual([block.width, block.height], blockSizes[block.id], where);
    assert.deepEqual(block.overflowing, [], `${where}: content outside the block`);
    if (!block.canvas) continue;
    const texts = block.texts.filter((t) => t.text.trim() !== '');
    for (const t of texts) {
      const inside = t.left >= -0.5 && t.top >= -0.5 && t.right <= block.canvas.width + 0.5 && t.bottom <= block.canvas.height + 0.5;
      assert.ok(inside, `${where}: ${describeText(t)} leaves the ${block.canvas.width} × ${block.canvas.height} canvas`);
    }
    for (const [i, a] of texts.entries()) {
      for (const b of texts.slice(i + 1)) assert.ok(!meet(a, b), `${where}: ${describeText(a)} meets ${describeText(b)}`);
    }
  }
}

function assertNames(session, panel) {
  const names = categoryNames(session.framework_id);
  const radar = panel.find((block) => block.id === 'radar');
  if (names.length >= 3) {
    // Full names at the radar's own size, wrapped onto lines where they must be.
    const drawnText = radar.texts.map((t) => t.text).join(' ');
    for (const name of names) assert.ok(drawnText.includes(name), `${session.name}: radar lacks "${name}"`);
    assert.ok(radar.texts.every((t) => t.font.startsWith('9px')), `${session.name}: radar names not at 9 px`);
  } else {
    assert.equal(radar, undefined);
  }
  const barTexts = panel.find((block) => block.id === 'bar-category').texts.map((t) => t.text);
  for (const name of names) assert.ok(barTexts.includes(name.slice(0, 20)), `${session.name}: bar lacks "${name.slice(0, 20)}"`);
}

before(async () => {
  bridge = await startBridge(root, 'charts');
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
  await command('cmd_install_demo_dataset', { profile: 'full', wipe: true });
  for (const frameworkId of ['VN_LAW', 'ZEL_AUDIT', 'CONSTRUCTION_CONTRACTOR']) {
    await command('cmd_create_session', { name: `Phiên ${frameworkId}`, periodLabel: '2026-05', frameworkId });
  }
  // Small slices side by side in both pies: one pass, one N/A, gaps of every risk.
  const crowded = await command('cmd_create_session', { name: 'Lát nhỏ', periodLabel: '2026-06', frameworkId: 'VN_LAW' });
  await answer(crowded.id, 'VN_LAW', [
    ['FIRE', 1, 'FAIL'],
    ['ATLD', 1, 'FAIL'],
    ['ENV', 1, 'PARTIAL'],
    ['ZEL-FILE', 30, 'FAIL'],
    ['VSLD', 1, 'PASS'],
    ['CHEM', 1, 'N_A'],
  ]);
  sessions = await command('cmd_list_sessions');
  page = await browser.newPage();
  await page.addInitScript(recordCanvasTexts);
  await page.goto(bridge.url);
  await shellShown(page);
  await page.keyboard.press('Control+4');
  await page.locator('.reports-panel').waitFor({ timeout: 300_000 });
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

test('every chart of every session keeps its texts inside its canvas and apart, and its block at its size', { timeout: 1_200_000 }, async () => {
  assert.equal(new Set(sessions.map((s) => s.framework_id)).size, 7);
  for (const session of sessions) {
    const panel = await showSession(session);
    assertBlocks(session, panel);
    assertNames(session, panel);
  }
});

// The pie's pixels along the line from its centre to 12 o'clock, in the slice's colour.
function seamColours() {
  const canvas = document.querySelector('.chart-panel [data-chart-id="result-pie"] canvas');
  const { width, height } = canvas;
  const pixels = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  const at = (x, y) => [...pixels.slice((y * width + x) * 4, (y * width + x) * 4 + 3)];
  const orange = (x, y) => {
    const [r, g, b] = at(x, y);
    return Math.abs(r - 0xe9) + Math.abs(g - 0xa3) + Math.abs(b - 0x19) < 24;
  };
  // The disc: the rows and columns that hold the slice's colour.
  let top = height;
  let bottom = 0;
  let left = width;
  let right = 0;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      if (!orange(x, y)) continue;
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
      left = Math.min(left, x);
      right = Math.max(right, x);
    }
  }
  const centreX = Math.round((left + right) / 2);
  const centreY = Math.round((top + bottom) / 2);
  const off = [];
  for (let y = top + 4; y < centreY; y += 1) {
    for (const x of [centreX - 1, centreX, centreX + 1]) if (!orange(x, y)) off.push([x, y, at(x, y)]);
  }
  return { diameter: right - left, off };
}

test('a pie of one slice is whole, with no seam at 12 o\'clock', { timeout: 600_000 }, async () => {
  const empty = sessions.find((s) => s.name === 'Phiên VN_LAW');
  await showSession(empty);
  const { diameter, off } = await page.evaluate(seamColours);
  assert.ok(diameter > 300, `the unanswered slice spans ${diameter} px`);
  assert.deepEqual(off, []);
});
