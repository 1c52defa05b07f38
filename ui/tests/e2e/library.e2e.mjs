// The requirement libraries in Chromium through kestrova-bridge: a fresh data folder gets the
// official libraries at the first catalog load, a second start builds nothing again, a failed
// bootstrap is tried again, and the library view lists the registry's frameworks with their counts.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/library.e2e.mjs
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { eventually, launchBrowser, makeRoot, runCommand, startBridge, startTimeoutMs } from './harness.mjs';

const artifacts = new URL('../../../test-artifacts/', import.meta.url).pathname;
const catalogData = new URL('../../catalog-data/', import.meta.url);
const readCatalogFile = (name) => JSON.parse(readFileSync(new URL(name, catalogData), 'utf8'));
const registry = readCatalogFile('assessment-frameworks.json');
const seeded = registry.frameworks.filter((f) => f.id !== 'ZEL_AUDIT');
const seedingOrder = seeded.map((f) => (f.id === 'VN_LAW' ? 'cmd_ensure_official_library' : `cmd_ensure_framework_library ${f.id}`));

const { root, remove } = makeRoot('kestrova-library-e2e-');
let bridge;
let browser;

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  bridge = await startBridge(root, 'library');
  await command(bridge, 'cmd_create_session', session);
  browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

// One open ZEL_VN_AUDIT session on the home view starts a catalog load.
const session = { name: 'Kiểm tra nhà máy Q1', periodLabel: '2026-Q1', frameworkId: 'ZEL_VN_AUDIT' };

const command = runCommand;

// Opens the page with the session listed; records each command the page sends, with its framework.
async function openPage(target) {
  const page = await browser.newPage();
  const sent = [];
  const errors = [];
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  page.on('request', (request) => {
    const match = /\/ipc\/([^/?]+)$/.exec(request.url());
    if (!match) return;
    const frameworkId = JSON.parse(request.postData() ?? '{}').frameworkId;
    sent.push(frameworkId ? `${decodeURIComponent(match[1])} ${frameworkId}` : decodeURIComponent(match[1]));
  });
  await page.goto(target.url);
  await page.locator('.home-session-row').waitFor({ timeout: startTimeoutMs });
  return { page, sent, errors };
}

// Resumes the listed session; resolves once its checklist view is shown.
async function resume(page) {
  await page.locator('.home-session-row').getByRole('button', { name: 'Tiếp tục' }).click();
  await page.locator('[data-workspace="assessment"]').waitFor({ timeout: 300_000 });
}

function invoke(page, name, args = {}) {
  return page.evaluate(([n, a]) => window.__KESTROVA_INVOKE__(n, a), [name, args]);
}

// Each seeded framework's official library: its id, row and module count.
async function officialLibraries(page) {
  const rows = await invoke(page, 'cmd_list_libraries');
  const libraries = {};
  for (const framework of seeded) {
    const id = await invoke(page, 'cmd_get_library_for_framework', { frameworkId: framework.id });
    const row = rows.find((r) => r.id === id);
    const modules = await invoke(page, 'cmd_list_library_modules', { libraryId: id });
    libraries[framework.id] = { ...row, modules: modules.length };
  }
  return { rows, libraries };
}

const sidebarButton = (page, label) =>
  page.getByRole('navigation', { name: 'Main navigation' }).getByRole('button', { name: label, exact: true });
const texts = async (locator) => (await locator.allTextContents()).map((text) => text.trim());

test('a fresh data folder gets its official libraries at the first catalog load, and the catalog comes from them', { timeout: 600_000 }, async () => {
  const { page, sent } = await openPage(bridge);
  assert.deepEqual(await invoke(page, 'cmd_list_libraries'), []);

  await resume(page);
  assert.deepEqual(sent.filter((name) => name.startsWith('cmd_ensure_') && !name.includes('template') && !name.includes('resources')), seedingOrder);
  const afterSeeding = sent.slice(sent.indexOf(seedingOrder.at(-1)) + 1);
  assert.deepEqual(afterSeeding.slice(0, 4), [
    'cmd_ensure_zel_audit_template_links',
    'cmd_ensure_requirement_resources',
    'cmd_get_library_for_framework ZEL_VN_AUDIT',
    'cmd_load_library_catalog',
  ]);

  const { rows, libraries } = await officialLibraries(page);
  assert.equal(rows.length, seeded.length);
  for (const framework of seeded) {
    const library = libraries[framework.id];
    assert.equal(library.lib_type, 'OFFICIAL', framework.id);
    assert.equal(library.requirement_count, readCatalogFile(framework.catalogFile).reports.length, framework.id);
    assert.equal(library.requirement_count, framework.itemCount, framework.id);
  }

  // English titles are not kept by a library: the catalog has them back from its file.
  const first = readCatalogFile('zel-vn-audit-catalog.json').reports[0];
  await sidebarButton(page, 'Cài đặt').click();
  await page.getByRole('button', { name: 'Ngôn ngữ', exact: true }).click();
  await page.getByRole('button', { name: 'English', exact: true }).click();
  await page.keyboard.press('Control+k');
  await page.keyboard.type(first.titleEn.slice(0, 40));
  const labels = page.locator('.command-palette__item-label');
  await eventually(async () => assert.ok((await texts(labels)).includes(first.titleEn)));
  await page.keyboard.press('Escape');
  await sidebarButton(page, 'Settings').click();
  await page.getByRole('button', { name: 'Language', exact: true }).click();
  await page.getByRole('button', { name: 'Tiếng Việt', exact: true }).click();
  await page.close();
});

test('a second start builds no library again, and a second load in a run sends no seeding command', { timeout: 600_000 }, async () => {
  const before = await (async () => {
    const { page } = await openPage(bridge);
    const found = await officialLibraries(page);
    await page.close();
    return found;
  })();
  assert.equal(before.rows.length, seeded.length);

  const { page, sent } = await openPage(bridge);
  await resume(page);
  const again = await officialLibraries(page);
  assert.deepEqual(again, before);

  sent.length = 0;
  await sidebarButton(page, 'Trang chủ').click();
  await resume(page);
  assert.deepEqual(sent.filter((name) => name.startsWith('cmd_ensure_') || name.startsWith('cmd_load_library')), []);
  await page.close();
});

test('the library view lists the frameworks of the registry with their counts', { timeout: 300_000 }, async () => {
  const { page } = await openPage(bridge);
  await sidebarButton(page, 'Thư viện').click();
  const groups = page.locator('.ws-library__nav-item');
  const reference = registry.frameworks.filter((f) => f.uiEnabled === false && f.id !== 'ZEL_AUDIT');
  const standards = registry.frameworks
    .filter((f) => f.uiEnabled !== false && ['ACTIVE', 'RELEASE'].includes(f.status) && !f.uiGroup)
    .sort((a, b) => a.uiPriority - b.uiPriority);
  const cards = page.locator('.library-view__card-content');
  const cardNames = page.locator('.library-view__card-name');
  const cardCounts = page.locator('.library-view__card-meta .badge-brand');
  const preview = page.locator('.ws-library__preview');
  await eventually(async () => {
    assert.deepEqual(await texts(groups), [`Thư viện tham chiếu${reference.length}`, `Bộ tiêu chuẩn đánh giá${standards.length}`]);
    assert.deepEqual(await texts(cardNames), standards.map((f) => f.nameVi));
    assert.deepEqual(await texts(cardCounts), standards.map((f) => `${f.itemCount} tiêu chí`));
    assert.deepEqual(
      await texts(cards.first().locator('.library-view__part-tag')),
      standards[0].parts.map((p) => `${p.nameVi} (${p.itemCount})`),
    );
    assert.equal((await preview.locator('.ws-library__preview-title').textContent()).trim(), standards[0].nameVi);
    assert.deepEqual(await texts(preview.locator('.badge')), [`${standards[0].itemCount} tiêu chí`, standards[0].id, standards[0].status]);
  });
  await page.screenshot({ path: `${artifacts}library-standards.png` });

  await groups.first().click();
  await eventually(async () => {
    assert.deepEqual(await texts(cardNames), reference.map((f) => f.nameVi));
    assert.deepEqual(await texts(cardCounts), reference.map((f) => `${f.itemCount} tiêu chí`));
    assert.deepEqual(await texts(page.locator('.library-view__card-meta .badge-default')), reference.map(() => 'Tham chiếu'));
    assert.equal((await preview.locator('.ws-library__preview-title').textContent()).trim(), reference[0].nameVi);
    assert.deepEqual(await texts(preview.locator('.badge')), [`${reference[0].itemCount} tiêu chí`, reference[0].id, reference[0].status]);
  });
  await page.screenshot({ path: `${artifacts}library-reference.png` });

  const vnLaw = reference.find((f) => f.id === 'VN_LAW');
  await cardNames.filter({ hasText: vnLaw.nameVi }).click();
  await eventually(async () => {
    assert.equal((await preview.locator('.ws-library__preview-title').textContent()).trim(), vnLaw.nameVi);
    assert.equal(await preview.locator('.library-view__part-tag').count(), 0);
  });
  assert.match((await cards.filter({ hasText: vnLaw.nameVi }).locator('..').getAttribute('class')) ?? '', /card-interactive/);
  await page.close();
});

test('a bootstrap that failed is tried again by the next catalog load', { timeout: 600_000 }, async () => {
  const fresh = await startBridge(root, 'retry');
  try {
    await command(fresh, 'cmd_create_session', session);
    const { page, sent, errors } = await openPage(fresh);
    let refused = false;
    await page.route('**/ipc/cmd_ensure_official_library', (route) => {
      if (refused) return route.continue();
      refused = true;
      return route.fulfill({ status: 500, contentType: 'application/json', body: JSON.stringify('database is locked') });
    });
    await page.locator('.home-session-row').getByRole('button', { name: 'Tiếp tục' }).click();
    await eventually(() => errors.some((text) => text.startsWith('[HomeView] Resume session error:')));
    assert.deepEqual(sent.filter((name) => name.startsWith('cmd_ensure_')), seedingOrder.slice(0, 5));
    assert.equal(await page.locator('[data-workspace="dashboard"]').count(), 1);

    sent.length = 0;
    await resume(page);
    assert.deepEqual(sent.filter((name) => name.startsWith('cmd_ensure_') && !name.includes('template') && !name.includes('resources')), seedingOrder);
    assert.equal((await invoke(page, 'cmd_list_libraries')).length, seeded.length);
    await page.close();
  } finally {
    await fresh.stop();
  }
});
