// The reports view in Chromium through kestrova-bridge, on the core's real commands: the
// full demo set's sessions and an empty one of each other framework saved as PDF and Excel
// through the dialog queue, a PDF asked for at once, a cancelled save, the assessment package
// with both reports, and the report of a session a demo reinstall removed (last: the reinstall
// replaces the sessions). The view's other cases are in the reports*.e2e.mjs suites beside it.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/reports.e2e.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import ExcelJS from 'exceljs';
import { queueDialogAnswers, runCommand } from './harness.mjs';
import { assertPdf, openReports, pdfImageCount, showSession, reportsSuite, zipEntries } from './reportsPage.mjs';

let bridge;
let sessions;
const reports = reportsSuite('kestrova-reports-e2e-', (started) => ({ bridge, sessions } = started));
const { root } = reports;

const command = (name, args) => runCommand(bridge, name, args);

// Saves one report through the dialog queue and resolves with the written path.
async function saveReport(page, buttonName, path) {
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: buttonName, exact: true }).click();
  await page.locator('.reports-card__path', { hasText: path }).waitFor({ timeout: 600_000 });
  return path;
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

test('a session of every framework saves a PDF with its charts and its Excel workbook', { timeout: 1_200_000 }, async () => {
  const { page, errors } = await openReports(reports);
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

test('a PDF asked for as soon as the form shows waits for its charts', { timeout: 900_000 }, async () => {
  const { page, errors } = await openReports(reports);
  // The view starts on the newest open session; its button is clicked without waiting.
  const pdf = await saveReport(page, 'Xuất PDF tóm tắt', join(root, 'early.pdf'));
  assertPdf(pdf);
  assert.ok(pdfImageCount(pdf) >= 4, `${pdfImageCount(pdf)} images`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a cancelled save shows its plain text and the form stays usable', { timeout: 900_000 }, async () => {
  const { page, errors } = await openReports(reports);
  await showSession(page, sessions[0]);
  await queueDialogAnswers(bridge, [null]);
  await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
  await page.locator('.reports-card__error', { hasText: 'Đã hủy lưu file.' }).waitFor({ timeout: 600_000 });
  assert.equal(await page.locator('.reports-card__error').textContent(), 'Đã hủy lưu file.');
  assert.equal(await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).isEnabled(), true);
  assert.equal(await page.locator('.shell-notice').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the package carries both reports and the core writes it', { timeout: 900_000 }, async () => {
  const { page, errors, sent } = await openReports(reports);
  const session = sessions.find((s) => s.framework_id === 'ZEL_VN_AUDIT') ?? sessions[0];
  await showSession(page, session);
  const path = join(root, 'package.zip');
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: /^(Xuất gói ZIP|Xuất hồ sơ ZIP)$/ }).click();
  await page.locator('.reports-card__info', { hasText: path }).waitFor({ timeout: 600_000 });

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

// The view keeps the session it loaded; a demo reinstall removes it from the core.
test('the report of a session the core no longer holds shows the core text and writes nothing', { timeout: 900_000 }, async () => {
  const gone = await command('cmd_create_session', { name: 'Phiên sẽ bị xóa', periodLabel: '2026-06', frameworkId: 'VN_LAW' });
  const { page, errors, sent } = await openReports(reports);
  await showSession(page, gone);
  await command('cmd_install_demo_dataset', { profile: 'full', wipe: true });
  assert.equal((await command('cmd_list_sessions')).some((s) => s.id === gone.id), false);

  const path = join(root, 'gone.pdf');
  await queueDialogAnswers(bridge, [path]);
  await page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true }).click();
  await page.locator('.reports-card__error', { hasText: 'Không tìm thấy phiên đánh giá.' }).waitFor({ timeout: 600_000 });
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
