// Checks the shipped catalog files under ui/catalog-data/ against their binding structure:
// registry rows, counts, orders, stable keys, members, the keys other features rely on, and that
// generated files are current. Run with `node --test tools/catalog/`.
import test from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { dataDir, pad3, toolDir } from './lib.mjs';
import { GENERATORS } from './build.mjs';
import { buildDocument as buildZelVnAudit } from './build-zel-vn-audit.mjs';
import { hasBasis, reviewCatalog } from './review.mjs';
import { loadStatusLookup } from '../laws/register-status.mjs';

const readText = (file) => (existsSync(join(dataDir, file)) ? readFileSync(join(dataDir, file), 'utf8') : null);
const readJson = (file) => {
  const text = readText(file);
  return text === null ? null : JSON.parse(text);
};
const countBy = (items, key) => items.reduce((acc, item) => ({ ...acc, [key(item)]: (acc[key(item)] ?? 0) + 1 }), {});
const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

const CONST_VERSION = '2026-07-03-construction-v2-sourced';
const CONST_TAGS = ['CONSTRUCTION', 'GENERAL'];
const LEGAL_CODE = /^(\d{1,4}\/\d{4}\/(QH\d{2}|\p{L}+(-\p{L}+)+)|(TCVN|QCVN) \d+(-\d+)*:\d{4}(\/\p{L}+)?)$/u;

// Parts of the frameworks that have them: [id, nameVi, nameEn, itemCount].
const PARTS = {
  ZEL_VN_AUDIT: [
    ['LEGAL', 'Tuân thủ pháp luật VN', 'VN legal compliance', 90],
    ['CHECKLIST', 'Bảng kiểm tra ZEL', 'ZEL field checklist', 148],
  ],
  CONSTRUCTION_LEGAL: [
    ['PROJECT', 'Hồ sơ cấp dự án', 'Project-level documents', 23],
    ['ORGANIZATION', 'Điều kiện năng lực', 'Organization capacity', 138],
    ['DESIGN', 'Hồ sơ thiết kế', 'Design documents', 42],
    ['QUALITY', 'Quản lý chất lượng', 'Quality management', 97],
    ['ATLD', 'ATVSLĐ & Môi trường', 'ZEL & environment', 39],
    ['EQUIPMENT', 'Thiết bị YCNT', 'Strict equipment', 13],
    ['HEALTH', 'Y tế nghề nghiệp', 'Occupational health', 3],
    ['ENVIRONMENT', 'Môi trường', 'Environment', 85],
    ['FIRE', 'PCCC', 'Fire safety', 24],
    ['LABOR', 'Lao động', 'Labor', 0],
    ['INSURANCE', 'Bảo hiểm', 'Insurance', 22],
  ],
  CONSTRUCTION_SITE: [
    ['PILE', 'Cọc / Móng', 'Piling & Foundations', 82],
    ['ORG', 'Tổ chức thi công', 'Organization', 13],
    ['ATLD', 'ATVSLĐ', 'Occupational Safety', 5],
    ['WORK', 'Thi công', 'Construction Works', 192],
    ['STRUCT', 'Kết cấu', 'Structure', 258],
    ['EQUIPMENT', 'Thiết bị', 'Equipment', 29],
    ['FIRE', 'PCCC', 'Fire Safety', 11],
    ['ENV', 'Môi trường', 'Environment', 0],
  ],
  CONSTRUCTION_CONTRACTOR: [
    ['MANAGEMENT', 'Quản lý công trường', 'Site management', 3],
    ['ATLD', 'ATVSLĐ', 'ZEL', 16],
    ['HEALTH', 'Y tế nghề nghiệp', 'Occupational health', 8],
    ['INSURANCE', 'Bảo hiểm', 'Insurance', 3],
    ['ENVIRONMENT', 'Môi trường', 'Environment', 5],
    ['FIRE', 'PCCC', 'Fire safety', 9],
  ],
};
const partsOf = (id) => PARTS[id]?.map(([pid, nameVi, nameEn, itemCount]) => ({ id: pid, nameVi, nameEn, itemCount }));

// id, nameVi, nameEn, catalogFile, itemCount, assessmentMode, status, uiPriority, uiEnabled, uiGroup, scenarioExcluded
const REGISTRY = [
  ['ZEL_VN_AUDIT', 'Kiểm tra ZEL Việt Nam', 'ZEL Vietnam Audit', 'zel-vn-audit-catalog.json', 238, 'PASS_FAIL', 'ACTIVE', 1, true],
  ['LABOR_ETHIC', 'Kiểm tra Lao động & Đạo đức', 'Labor & Ethic Audit', 'labor-ethic-catalog.json', 100, 'PASS_FAIL', 'ACTIVE', 2, true],
  ['CONSTRUCTION_LEGAL', 'Hồ sơ pháp lý dự án XD', 'Construction legal documents', 'construction-legal-catalog.json', 486, 'PASS_FAIL', 'RELEASE', 10, false, 'CONSTRUCTION'],
  ['CONSTRUCTION_SITE', 'Kiểm tra hiện trường', 'Site inspection', 'construction-site-catalog.json', 590, 'PASS_FAIL', 'RELEASE', 11, false, 'CONSTRUCTION'],
  ['VN_LAW', 'Tuân thủ pháp luật VN (legacy)', 'VN Law (legacy)', 'report-catalog.json', 90, 'YES_NO', 'LEGACY', 99, false],
  ['ZEL_AUDIT', 'ZEL Audit (legacy)', 'ZEL Audit (legacy)', 'zel-audit-catalog.json', 150, 'PASS_FAIL', 'LEGACY', 99, false],
  ['CONSTRUCTION_CONTRACTOR', 'Hồ sơ pháp lý nhà thầu', 'Contractor ZEL documents', 'construction-contractor-catalog.json', 44, 'PASS_FAIL', 'REFERENCE', 12, false, 'CONSTRUCTION', true],
];

// Categories: [code, part, nameVi, nameEn, sheetName, sortOrder, items]; null where the rule derives it.
const LAW_CATEGORIES = [
  ['ATLD', 'An toàn lao động', 'Occupational Safety', '01_ATLD', 0, 17],
  ['VSLD', 'Vệ sinh lao động', 'Occupational Health', '02_VSLD', 1, 14],
  ['ENV', 'Bảo vệ môi trường', 'Environment', '03_MOI TRUONG', 2, 10],
  ['CHEM', 'Quản lý hóa chất', 'Chemicals', '04_HOA CHAT', 3, 11],
  ['FIRE', 'PCCC & CNCH', 'Fire Fighting & Rescue', '05_PCCC', 4, 9],
  ['ZEL-FILE', 'Hồ sơ ZEL tổng hợp', 'ZEL Records', 'Ho so ZEL', 6, 29],
];
const AUDIT_CATEGORIES = [
  ['ATVSLD', 'An toàn vệ sinh lao động', 'OSH', 10],
  ['CONTRACTOR', 'Đối tượng bên ngoài', 'External parties', 2],
  ['ATVSV', 'An toàn vệ sinh viên', 'Safety reps network', 4],
  ['TRAINING', 'Hồ sơ đào tạo', 'Training records', 10],
  ['CERT', 'Thiết bị / chứng nhận rủi ro cao', 'Certification', 5],
  ['MACHINERY', 'An toàn máy móc', 'Machinery safety', 14],
  ['CSE', 'Không gian hạn chế', 'Confined space', 2],
  ['CHEM', 'An toàn hóa chất', 'Chemical safety', 9],
  ['PPE', 'Bảo hộ lao động (PPE)', 'PPE', 6],
  ['ACCIDENT', 'Tai nạn lao động', 'Accidents', 6],
  ['FIRE', 'PCCC', 'Fire safety', 20],
  ['EMERGENCY', 'Ứng phó khẩn cấp', 'Emergency', 4],
  ['WORKPLACE', 'Môi trường làm việc', 'Workplace', 5],
  ['HEALTH', 'Sức khỏe / y tế', 'Health', 16],
  ['CANTEEN', 'Bếp ăn', 'Canteen', 10],
  ['DORM', 'Ký túc xá / căng tin', 'Dormitory', 4],
  ['ENV', 'Hồ sơ môi trường', 'Environment', 21],
];
const LABOR_CATEGORIES = [
  ['SEC-A', 'Tài liệu tổng hợp', 'General documents', 9],
  ['SEC-B', 'Tài liệu lao động', 'Labor documents', 37],
  ['SEC-C', 'Công đoàn', 'Trade union', 19],
  ['SEC-D', 'Hệ thống quản lý', 'Management system', 20],
  ['SEC-E', 'Người nước ngoài', 'Foreign workers', 6],
  ['SEC-F', 'Nhà thầu / NCC', 'Contractors', 9],
];
const lawCategories = (prefix, part) =>
  LAW_CATEGORIES.map(([code, nameVi, nameEn, sheet, order, n]) => [prefix + code, part, nameVi, nameEn, sheet, order, n]);
const checklistCategories = (rows, prefix = '', part = null) =>
  rows.map(([code, nameVi, nameEn, n], i) => [prefix + code, part, nameVi, nameEn, code, i, n]);
// Construction categories: names are open, sheet name equals the code, sort order counts within the part.
const constructionCategories = (rows) => {
  const seen = {};
  return rows.map(([code, part, n]) => [code, part, null, null, code, (seen[part] = (seen[part] ?? -1) + 1), n]);
};

const CATALOGS = [
  {
    id: 'VN_LAW', file: 'report-catalog.json', code: 'VN-REPORT-CATALOG-2026', versionLabel: '2026-07-01-v2.0.2', status: 'ACTIVE',
    categories: lawCategories('', null), sections: { PERIODIC: 17, ADHOC: 27, RECORD: 46 }, withRefs: 83, hash: true,
  },
  {
    id: 'ZEL_VN_AUDIT', file: 'zel-vn-audit-catalog.json', code: 'VN-ZEL-VN-AUDIT-2026', versionLabel: '2026-07-01-v2.9.0', status: 'ACTIVE',
    categories: [...lawCategories('LEGAL-', 'LEGAL'), ...checklistCategories(AUDIT_CATEGORIES, 'CHK-', 'CHECKLIST')],
    sections: { PERIODIC: 17, ADHOC: 27, RECORD: 46, AUDIT: 148 }, withRefs: 83, sourceFiles: true,
  },
  {
    id: 'ZEL_AUDIT', file: 'zel-audit-catalog.json', code: 'VN-ZEL-AUDIT-2026', versionLabel: '2026-07-01-v2.8.0', status: 'ACTIVE',
    categories: checklistCategories(AUDIT_CATEGORIES), sections: { AUDIT: 148 }, withRefs: 0, hash: true,
  },
  {
    id: 'LABOR_ETHIC', file: 'labor-ethic-catalog.json', code: 'VN-LABOR-ETHIC-2026', versionLabel: '2026-07-01-v2.8.0', status: 'ACTIVE',
    categories: checklistCategories(LABOR_CATEGORIES), sections: { AUDIT: 100 }, withRefs: 0, hash: true,
  },
  {
    id: 'CONSTRUCTION_LEGAL', file: 'construction-legal-catalog.json', code: 'VN-CONSTRUCTION-LEGAL', versionLabel: CONST_VERSION, status: 'RELEASE',
    construction: true, sections: { AUDIT: 486 }, withRefs: 0,
    categories: constructionCategories([
      ['PROJ-PREP', 'PROJECT', 9], ['PROJ-APPR', 'PROJECT', 14], ['ORG-CAP', 'ORGANIZATION', 138], ['DESIGN-DOC', 'DESIGN', 42],
      ['QUAL-DOC', 'QUALITY', 97], ['ATLD-MGMT', 'ATLD', 39], ['ATLD-EQUIP', 'EQUIPMENT', 13], ['HEALTH-DOC', 'HEALTH', 3],
      ['ENV-DOC', 'ENVIRONMENT', 85], ['FIRE-DOC', 'FIRE', 24], ['LABOR-DOC', 'LABOR', 0], ['INSUR-DOC', 'INSURANCE', 22],
    ]),
  },
  {
    id: 'CONSTRUCTION_SITE', file: 'construction-site-catalog.json', code: 'VN-CONSTRUCTION-SITE', versionLabel: CONST_VERSION, status: 'RELEASE',
    construction: true, sections: { AUDIT: 590 }, withRefs: 0,
    categories: constructionCategories([
      ['SITE-PILE', 'PILE', 82], ['SITE-ORG', 'ORG', 13], ['SITE-ATLD', 'ATLD', 5], ['SITE-WORK', 'WORK', 189],
      ['SITE-STRUCT', 'STRUCT', 258], ['SITE-EQUIP', 'EQUIPMENT', 29], ['SITE-FIRE', 'FIRE', 11], ['SITE-ENV', 'ENV', 0],
      ['SITE-NIGHT', 'WORK', 3], ['SITE-ACCESS', 'ORG', 0],
    ]),
  },
  {
    id: 'CONSTRUCTION_CONTRACTOR', file: 'construction-contractor-catalog.json', code: 'VN-CONSTRUCTION-CONTRACTOR', versionLabel: CONST_VERSION, status: 'RELEASE',
    construction: true, sections: { AUDIT: 44 }, withRefs: 40,
    categories: constructionCategories([
      ['CONTR-MGMT', 'MANAGEMENT', 3], ['CONTR-ATLD', 'ATLD', 16], ['CONTR-HEALTH', 'HEALTH', 8],
      ['CONTR-INSUR', 'INSURANCE', 3], ['CONTR-ENV', 'ENVIRONMENT', 5], ['CONTR-FIRE', 'FIRE', 9],
    ]),
  },
];

// Stable-key prefix → version segment and item-segment test.
const KEY_FORMS = {
  'VN-RPT': { version: '2026-06-30', item: (r) => new RegExp(`^${r.categoryCode.replace(/^LEGAL-/, '')}-${r.sectionType}-[1-9]\\d*$`) },
  'VN-ZEL-AUDIT': { version: '2026-07-01', numbered: true },
  'VN-LABOR-ETHIC': { version: '2026-07-01', numbered: true },
  'VN-CONST-LEGAL': { version: CONST_VERSION, numbered: true },
  'VN-CONST-SITE': { version: CONST_VERSION, numbered: true },
  'VN-CONST-CONTR': { version: CONST_VERSION, numbered: true },
};
const KEY_PREFIXES = {
  VN_LAW: ['VN-RPT'], ZEL_VN_AUDIT: ['VN-RPT', 'VN-ZEL-AUDIT'], ZEL_AUDIT: ['VN-ZEL-AUDIT'], LABOR_ETHIC: ['VN-LABOR-ETHIC'],
  CONSTRUCTION_LEGAL: ['VN-CONST-LEGAL'], CONSTRUCTION_SITE: ['VN-CONST-SITE'], CONSTRUCTION_CONTRACTOR: ['VN-CONST-CONTR'],
};

const HEADER_MEMBERS = ['code', 'frameworkId', 'nameVi', 'nameEn', 'publisher', 'parts'];
const VERSION_MEMBERS = ['versionLabel', 'status', 'reportCount', 'sourceFile', 'sourceFiles', 'sourceFileHash'];
const CATEGORY_MEMBERS = ['code', 'nameVi', 'nameEn', 'sheetName', 'sortOrder', 'part'];
const REPORT_MEMBERS = [
  'stableKey', 'categoryCode', 'sheetName', 'sectionType', 'sequenceNo', 'titleVi', 'applicableTo', 'frequency', 'legalReferences',
  'formTemplate', 'recipient', 'retention', 'notes', 'weight', 'riskCategory', 'legalCitation', 'industryTags',
  'titleEn', 'part', 'partNameVi', 'assessmentMode', 'groupLabel',
];
const OPTIONAL_TEXTS = ['applicableTo', 'frequency', 'formTemplate', 'recipient', 'retention', 'notes'];
const FILLER = /\b(TODO|TBD|lorem|placeholder|xxx)\b/i;

const isText = (v) => typeof v === 'string' && v.trim() !== '' && v === v.trim();
const unknownMembers = (obj, allowed) => Object.keys(obj).filter((k) => !allowed.includes(k));

function withCatalog(def, fn) {
  return async (t) => {
    const doc = readJson(def.file);
    if (!doc) return t.skip(`${def.file} does not exist yet`);
    await fn(t, doc);
  };
}

test('framework registry holds the seven frameworks in seeding order', () => {
  const registry = readJson('assessment-frameworks.json');
  assert.equal(registry.versionLabel, CONST_VERSION);
  assert.deepEqual(Object.keys(registry), ['versionLabel', 'frameworks']);
  const expected = REGISTRY.map(([id, nameVi, nameEn, catalogFile, itemCount, assessmentMode, status, uiPriority, uiEnabled, uiGroup, scenarioExcluded]) => ({
    id, nameVi, nameEn, catalogFile, itemCount, assessmentMode, status, uiPriority, uiEnabled,
    ...(uiGroup ? { uiGroup } : {}), ...(scenarioExcluded ? { scenarioExcluded } : {}), ...(PARTS[id] ? { parts: partsOf(id) } : {}),
  }));
  assert.deepEqual(registry.frameworks, expected);
});

test('industry pack list', () => {
  assert.deepEqual(readJson('industry-packs.json'), {
    version: '2.0.0',
    packs: [
      ['GENERAL', 'Chung — tất cả ngành'], ['FOOD', 'Thực phẩm'], ['TEXTILE', 'May mặc / Dệt'], ['WOOD', 'Gỗ / Chế biến gỗ'],
      ['CHEMICAL', 'Hóa chất'], ['LOGISTICS', 'Logistics / Kho vận'], ['CONSTRUCTION', 'Xây dựng'], ['COLDCHAIN', 'Kho lạnh'],
    ].map(([id, nameVi]) => ({ id, nameVi })),
  });
});

test('registry item counts match the catalogs (ZEL_AUDIT keeps its 150 against 148 items)', async (t) => {
  for (const [id, , , file, itemCount] of REGISTRY) {
    await t.test(id, (t) => {
      const doc = readJson(file);
      if (!doc) return t.skip(`${file} does not exist yet`);
      assert.equal(doc.reports.length, id === 'ZEL_AUDIT' ? 148 : itemCount);
    });
  }
});

test('JSON files are UTF-8, pretty-printed with a two-space indent', async (t) => {
  for (const file of ['assessment-frameworks.json', 'industry-packs.json', ...CATALOGS.map((c) => c.file)]) {
    await t.test(file, (t) => {
      const text = readText(file);
      if (text === null) return t.skip(`${file} does not exist yet`);
      assert.notEqual(text.charCodeAt(0), 0xfeff, 'byte-order mark');
      assert.equal(text, JSON.stringify(JSON.parse(text), null, 2) + '\n');
    });
  }
});

for (const def of CATALOGS) {
  test(`${def.id} catalog`, async (t) => {
    const doc = readJson(def.file);
    if (!doc) return t.skip(`${def.file} does not exist yet`);
    const { catalog, version, categories, reports } = doc;
    const categoryByCode = new Map(categories.map((c) => [c.code, c]));
    const parts = partsOf(def.id);

    await t.test('header and version block', () => {
      assert.deepEqual(Object.keys(doc), ['catalog', 'version', 'categories', 'reports']);
      assert.deepEqual(unknownMembers(catalog, HEADER_MEMBERS), []);
      assert.deepEqual(unknownMembers(version, VERSION_MEMBERS), []);
      assert.equal(catalog.code, def.code);
      assert.equal(catalog.frameworkId, def.id);
      for (const m of ['nameVi', 'nameEn', 'publisher']) assert.ok(isText(catalog[m]), m);
      assert.deepEqual(catalog.parts, parts);
      assert.equal(version.versionLabel, def.versionLabel);
      assert.equal(version.status, def.status);
      assert.equal(version.reportCount, reports.length);
      if (def.sourceFiles) {
        assert.equal(version.sourceFile, undefined);
        assert.ok(Array.isArray(version.sourceFiles) && version.sourceFiles.length > 0 && version.sourceFiles.every(isText));
      } else {
        assert.ok(isText(version.sourceFile), 'sourceFile');
        assert.equal(version.sourceFiles, undefined);
      }
      if (def.hash) assert.match(version.sourceFileHash, /^[0-9a-f]{64}$/);
      else assert.equal(version.sourceFileHash, undefined);
    });

    await t.test('categories: codes, parts, names, sheet names, sort orders and item counts', () => {
      assert.equal(new Set(categories.map((c) => c.code)).size, categories.length, 'category codes repeat');
      const perCategory = countBy(reports, (r) => r.categoryCode);
      const actual = categories.map((c) => {
        assert.deepEqual(unknownMembers(c, CATEGORY_MEMBERS), []);
        assert.ok(isText(c.nameVi) && isText(c.nameEn), `${c.code} names`);
        assert.equal('part' in c, Boolean(parts), `${c.code} part member`);
        const [, , nameVi, nameEn] = def.categories.find(([code]) => code === c.code) ?? [];
        return [c.code, c.part ?? null, nameVi === null ? null : c.nameVi, nameEn === null ? null : c.nameEn, c.sheetName, c.sortOrder, perCategory[c.code] ?? 0];
      });
      assert.deepEqual(actual, def.categories);
    });

    await t.test('section types and part counts', () => {
      assert.deepEqual(countBy(reports, (r) => r.sectionType), def.sections);
      if (parts) {
        const perPart = countBy(reports, (r) => r.part);
        for (const p of parts) assert.equal(perPart[p.id] ?? 0, p.itemCount, `part ${p.id}`);
      }
    });

    await t.test('stable keys: form, uniqueness and sheet segment', () => {
      const keys = new Set();
      for (const r of reports) {
        assert.ok(!keys.has(r.stableKey), `repeated key ${r.stableKey}`);
        keys.add(r.stableKey);
        const [prefix, versionSegment, sheet, item, ...rest] = r.stableKey.split('::');
        assert.equal(rest.length, 0, r.stableKey);
        assert.ok(KEY_PREFIXES[def.id].includes(prefix), `prefix of ${r.stableKey}`);
        const form = KEY_FORMS[prefix];
        assert.equal(versionSegment, form.version, r.stableKey);
        assert.equal(sheet, r.sheetName, r.stableKey);
        if (form.numbered) {
          assert.ok(Number.isInteger(r.sequenceNo) && r.sequenceNo > 0, `${r.stableKey} sequenceNo`);
          assert.equal(item, pad3(r.sequenceNo), r.stableKey);
        } else {
          assert.match(item, form.item(r));
        }
      }
      if (def.id === 'ZEL_VN_AUDIT') {
        assert.deepEqual(countBy(reports, (r) => `${r.stableKey.split('::')[0]}/${r.part}`), { 'VN-RPT/LEGAL': 90, 'VN-ZEL-AUDIT/CHECKLIST': 148 });
      }
    });

    await t.test('report members', () => {
      for (const r of reports) {
        const at = r.stableKey;
        assert.deepEqual(unknownMembers(r, REPORT_MEMBERS), [], at);
        const category = categoryByCode.get(r.categoryCode);
        assert.ok(category, `${at}: categoryCode ${r.categoryCode} names no category`);
        assert.equal(r.sheetName, category.sheetName, at);
        for (const m of ['stableKey', 'categoryCode', 'sheetName', 'sectionType', 'titleVi']) assert.ok(isText(r[m]), `${at} ${m}`);
        assert.ok(r.sequenceNo === null || Number.isInteger(r.sequenceNo), `${at} sequenceNo`);
        for (const m of OPTIONAL_TEXTS) assert.ok(r[m] == null || isText(r[m]), `${at} ${m}`);
        assert.ok(Array.isArray(r.legalReferences) && r.legalReferences.every(isText), `${at} legalReferences`);
        assert.ok(!('weight' in r) && !('riskCategory' in r), `${at} carries weight or riskCategory`);
        assert.ok(!FILLER.test(`${r.titleVi} ${r.titleEn ?? ''} ${r.notes ?? ''}`), `${at} filler text`);
        assert.ok('titleEn' in r, `${at} titleEn`);
        const isLawItem = r.stableKey.startsWith('VN-RPT::');
        if (def.construction) {
          assert.equal(r.titleEn, null, at);
          assert.deepEqual(r.industryTags, CONST_TAGS, at);
          assert.equal(r.applicableTo, 'Dự án xây dựng', at);
          assert.match(r.notes ?? '', /^(REF|CODE): \S/, at);
          assert.equal(r.partNameVi, parts.find((p) => p.id === r.part)?.nameVi, at);
        } else {
          assert.ok(isText(r.titleEn), `${at} titleEn`);
          assert.ok(!('industryTags' in r) && !('partNameVi' in r), `${at} construction-only members`);
        }
        assert.equal(r.part, parts ? category.part : undefined, `${at} part`);
        assert.equal(r.assessmentMode, def.id === 'VN_LAW' ? undefined : 'PASS_FAIL', `${at} assessmentMode`);
        if (isLawItem) {
          assert.ok(['PERIODIC', 'ADHOC', 'RECORD'].includes(r.sectionType), at);
          assert.equal(r.groupLabel, undefined, `${at} groupLabel`);
        } else {
          assert.equal(r.sectionType, 'AUDIT', at);
          assert.ok(isText(r.groupLabel), `${at} groupLabel`);
          if (!def.construction) assert.equal(r.notes, r.groupLabel, `${at} notes repeat the group heading`);
        }
      }
    });

    await t.test('titles do not repeat within a category', () => {
      for (const c of categories) {
        const titles = reports.filter((r) => r.categoryCode === c.code).map((r) => r.titleVi);
        assert.equal(new Set(titles).size, titles.length, `${c.code} repeats a title`);
      }
    });

    await t.test('legal references and citations', () => {
      const cited = reports.filter((r) => r.legalReferences.length > 0);
      assert.equal(cited.length, def.withRefs);
      for (const r of reports) {
        for (const code of r.legalReferences) assert.match(code, LEGAL_CODE, r.stableKey);
        if (r.legalCitation == null) continue;
        assert.deepEqual(unknownMembers(r.legalCitation, ['document', 'article', 'clause']), [], r.stableKey);
        assert.match(r.legalCitation.document, LEGAL_CODE, r.stableKey);
        for (const m of ['article', 'clause']) assert.ok(r.legalCitation[m] == null || isText(r.legalCitation[m]), r.stableKey);
      }
    });
  });
}

test('VN_LAW content rules', withCatalog(CATALOGS[0], async (t, doc) => {
  const reports = doc.reports;
  await t.test('83 items with references, each with a citation of one of them: 59 document only, 24 with an article', () => {
    for (const r of reports) {
      assert.equal(r.legalCitation !== null, r.legalReferences.length > 0, r.stableKey);
      if (r.legalCitation) assert.ok(r.legalReferences.includes(r.legalCitation.document), `${r.stableKey} cites a document it does not reference`);
    }
    const withArticle = reports.filter((r) => r.legalCitation?.article);
    const documentOnly = reports.filter((r) => r.legalCitation && Object.keys(r.legalCitation).join() === 'document');
    assert.equal(documentOnly.length, 59);
    assert.equal(withArticle.length, 24);
    for (const r of withArticle) assert.match(r.legalCitation.article, /^Điều \d+[a-z]?$/, r.stableKey);
  });
  await t.test('nine form templates', () => {
    assert.equal(reports.filter((r) => r.formTemplate !== null).length, 9);
  });
  await t.test('only the 12th and 17th items of the records category lack a sequence number', () => {
    assert.deepEqual(
      reports.filter((r) => r.sequenceNo === null).map((r) => r.stableKey),
      [11, 16].map((i) => reports.filter((r) => r.categoryCode === 'ZEL-FILE')[i].stableKey),
    );
    for (const c of doc.categories) {
      const inSheet = reports.filter((r) => r.categoryCode === c.code);
      inSheet.forEach((r, i) => assert.ok(r.sequenceNo === null || r.sequenceNo === i + 1, `${r.stableKey} sequenceNo`));
    }
  });
  await t.test('the first item', () => {
    const first = reports[0];
    assert.equal(first.stableKey, 'VN-RPT::2026-06-30::01_ATLD::ATLD-PERIODIC-1');
    assert.deepEqual([first.categoryCode, first.sheetName, first.sectionType, first.sequenceNo], ['ATLD', '01_ATLD', 'PERIODIC', 1]);
    for (const m of ['titleVi', 'titleEn', 'applicableTo', 'frequency', 'recipient', 'retention']) assert.ok(isText(first[m]), m);
    assert.equal(first.legalReferences.length, 1);
    assert.match(first.legalReferences[0], /\/TT-/, 'a circular');
    assert.deepEqual(first.legalCitation, { document: first.legalReferences[0] });
    assert.equal(first.formTemplate, null);
    assert.equal(first.notes, null);
  });
}));

test('ZEL_AUDIT first item and retired number', withCatalog(CATALOGS[2], (t, doc) => {
  const first = doc.reports[0];
  assert.equal(first.stableKey, 'VN-ZEL-AUDIT::2026-07-01::ATVSLD::001');
  assert.deepEqual([first.sectionType, first.sequenceNo, first.legalReferences, first.legalCitation], ['AUDIT', 1, [], null]);
  assert.ok(isText(first.notes) && first.notes === first.groupLabel);
  const atvsld = doc.reports.filter((r) => r.categoryCode === 'ATVSLD').map((r) => r.sequenceNo);
  assert.deepEqual(atvsld, [1, ...range(3, 11)]);
}));

test('ZEL_VN_AUDIT repeats the VN_LAW and ZEL_AUDIT items under prefixed categories', (t) => {
  const [law, combined, audit] = [CATALOGS[0], CATALOGS[1], CATALOGS[2]].map((c) => readJson(c.file));
  if (!law || !combined || !audit) return t.skip('a source or the combined catalog does not exist yet');
  const expected = [
    ...law.reports.map((r) => ({ ...r, categoryCode: `LEGAL-${r.categoryCode}`, part: 'LEGAL', assessmentMode: 'PASS_FAIL' })),
    ...audit.reports.map((r) => ({ ...r, categoryCode: `CHK-${r.categoryCode}`, part: 'CHECKLIST' })),
  ];
  assert.deepEqual(combined.reports, expected);
  const expectedCategories = [
    ...law.categories.map((c) => ({ ...c, code: `LEGAL-${c.code}`, part: 'LEGAL' })),
    ...audit.categories.map((c) => ({ ...c, code: `CHK-${c.code}`, part: 'CHECKLIST' })),
  ];
  assert.deepEqual(combined.categories, expectedCategories);
});

// Keys that the template seeds, resource seeds, cross links and demo sessions name, by catalog.
const AUDIT_LINK_SECTIONS = [
  ['ATVSLD', [1, ...range(3, 11)]], ['CONTRACTOR', range(1, 2)], ['ATVSV', range(1, 4)], ['TRAINING', range(1, 10)],
  ['CERT', range(1, 5)], ['MACHINERY', range(1, 14)], ['CSE', range(1, 2)], ['CHEM', range(1, 9)], ['PPE', range(1, 6)],
  ['ACCIDENT', range(1, 6)], ['FIRE', range(1, 20)], ['EMERGENCY', range(1, 4)], ['WORKPLACE', range(1, 5)],
  ['HEALTH', range(1, 16)], ['ENV', range(1, 21)],
];
const RPT = (sheet, item) => `VN-RPT::2026-06-30::${sheet}::${item}`;
const AUDIT = (section, n) => `VN-ZEL-AUDIT::2026-07-01::${section}::${pad3(n)}`;
const LABOR = (section, n) => `VN-LABOR-ETHIC::2026-07-01::${section}::${pad3(n)}`;
const LAW_KEYS = [
  RPT('01_ATLD', 'ATLD-RECORD-5'), RPT('Ho so ZEL', 'ZEL-FILE-ADHOC-16'),
  RPT('01_ATLD', 'ATLD-PERIODIC-1'), RPT('05_PCCC', 'FIRE-PERIODIC-1'), RPT('03_MOI TRUONG', 'ENV-PERIODIC-1'),
  RPT('02_VSLD', 'VSLD-PERIODIC-1'), RPT('04_HOA CHAT', 'CHEM-PERIODIC-1'), RPT('Ho so ZEL', 'ZEL-FILE-PERIODIC-1'),
];
const AUDIT_KEYS = [
  ...AUDIT_LINK_SECTIONS.flatMap(([section, numbers]) => numbers.map((n) => AUDIT(section, n))),
  AUDIT('FIRE', 1), AUDIT('WORKPLACE', 1), AUDIT('EMERGENCY', 1), AUDIT('CONTRACTOR', 1), AUDIT('ATVSLD', 1),
];
const NAMED_KEYS = [
  ['VN_LAW', LAW_KEYS],
  ['ZEL_AUDIT', AUDIT_KEYS],
  ['ZEL_VN_AUDIT', [...LAW_KEYS, ...AUDIT_KEYS]],
  ['LABOR_ETHIC', [...['SEC-A', 'SEC-B', 'SEC-C', 'SEC-D', 'SEC-E', 'SEC-F'].map((s) => LABOR(s, 1)), LABOR('SEC-B', 2)]],
  ['CONSTRUCTION_LEGAL', [`VN-CONST-LEGAL::${CONST_VERSION}::ORG-CAP::059`]],
  ['CONSTRUCTION_SITE', ['SITE-PILE::001', 'SITE-PILE::040', 'SITE-WORK::048'].map((k) => `VN-CONST-SITE::${CONST_VERSION}::${k}`)],
];

test('keys named by seeds, cross links and demo data exist', async (t) => {
  assert.equal(AUDIT_LINK_SECTIONS.reduce((n, [, numbers]) => n + numbers.length, 0), 134, 'audit link count');
  for (const [id, keys] of NAMED_KEYS) {
    await t.test(id, (t) => {
      const doc = readJson(CATALOGS.find((c) => c.id === id).file);
      if (!doc) return t.skip(`${id} catalog does not exist yet`);
      const present = new Set(doc.reports.map((r) => r.stableKey));
      assert.deepEqual(keys.filter((k) => !present.has(k)), []);
    });
  }
});

test('construction item telling row', withCatalog(CATALOGS[5], (t, doc) => {
  const item = doc.reports.find((r) => r.stableKey === `VN-CONST-SITE::${CONST_VERSION}::SITE-PILE::001`);
  assert.ok(item);
  assert.deepEqual([item.part, item.partNameVi, item.titleEn, item.industryTags], ['PILE', 'Cọc / Móng', null, CONST_TAGS]);
}));

test('every cited document code is listed in cited-documents.txt, once, with a title', () => {
  const lines = readFileSync(join(toolDir, 'cited-documents.txt'), 'utf8').split('\n').filter((l) => l !== '');
  const listed = lines.map((line) => {
    const [code, title, ...rest] = line.split('\t');
    assert.ok(rest.length === 0 && isText(title), `malformed line: ${line}`);
    assert.match(code, LEGAL_CODE);
    return code;
  });
  assert.equal(new Set(listed).size, listed.length, 'a code is listed twice');
  const cited = new Set();
  for (const def of CATALOGS.filter((c) => !c.construction)) {
    for (const r of readJson(def.file).reports) {
      r.legalReferences.forEach((code) => cited.add(code));
      if (r.legalCitation?.document) cited.add(r.legalCitation.document);
    }
  }
  assert.deepEqual([...cited].filter((code) => !listed.includes(code)).sort(), []);
  assert.deepEqual(listed.filter((code) => !cited.has(code)), [], 'listed but no longer cited');
});

test('the legal register holds every document the catalogs cite', (t) => {
  const register = readJson('laws-index.json');
  if (!register) return t.skip('laws-index.json does not exist yet');
  const codes = new Set(register.documents.map((d) => d.code));
  const missing = new Set();
  for (const def of CATALOGS) {
    for (const r of readJson(def.file)?.reports ?? []) {
      for (const code of [...r.legalReferences, r.legalCitation?.document].filter(Boolean)) if (!codes.has(code)) missing.add(code);
    }
  }
  assert.deepEqual([...missing].sort(), []);
});

// Items that cite no document by the catalog's design: the audit and labour checklists.
const CHECKLIST_ITEM = { ZEL_AUDIT: () => true, LABOR_ETHIC: () => true, ZEL_VN_AUDIT: (r) => r.part === 'CHECKLIST' };

test('every item outside the checklists names a basis, and none cites a replaced document without saying so', async (t) => {
  if (!readText('laws-index.json')) return t.skip('laws-index.json does not exist yet');
  const lookup = loadStatusLookup(join(dataDir, 'laws-index.json'));
  for (const def of CATALOGS) {
    await t.test(def.id, (t) => {
      const doc = readJson(def.file);
      if (!doc) return t.skip(`${def.file} does not exist yet`);
      const isChecklist = CHECKLIST_ITEM[def.id] ?? (() => false);
      assert.deepEqual(
        doc.reports.filter((r) => !hasBasis(r)).map((r) => r.stableKey),
        doc.reports.filter(isChecklist).map((r) => r.stableKey),
      );
      assert.deepEqual(reviewCatalog(doc, lookup).replaced, []);
    });
  }
});

test('generated catalogs are current', async (t) => {
  for (const generator of GENERATORS) {
    for (const [path, text] of Object.entries(await generator.build())) {
      await t.test(path.slice(dataDir.length + 1), () => {
        assert.ok(existsSync(path), 'missing');
        assert.ok(readFileSync(path, 'utf8') === text, 'stale: run node tools/catalog/build.mjs');
      });
    }
  }
  await t.test('construction catalogs', (t) => {
    const script = join(toolDir, 'construction', 'build.mjs');
    if (!existsSync(script)) return t.skip('tools/catalog/construction/build.mjs does not exist yet');
    const run = spawnSync(process.execPath, [script, '--check'], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
  });
});

test('the ZEL_VN_AUDIT build keeps keys and maps categories', () => {
  const category = (code, sortOrder) => ({ code, nameVi: `vi ${code}`, nameEn: `en ${code}`, sheetName: `sheet ${code}`, sortOrder });
  const report = (stableKey, categoryCode, extra = {}) => ({ stableKey, categoryCode, sheetName: 'S', sectionType: 'X', titleVi: 'T', ...extra });
  const doc = buildZelVnAudit([
    { categories: [category('ATLD', 6)], reports: [report('K1', 'ATLD')] },
    { categories: [category('FIRE', 0)], reports: [report('K2', 'FIRE', { assessmentMode: 'PASS_FAIL', groupLabel: 'G' })] },
  ]);
  assert.deepEqual(doc.catalog.parts.map((p) => [p.id, p.itemCount]), [['LEGAL', 1], ['CHECKLIST', 1]]);
  assert.deepEqual(doc.categories.map((c) => [c.code, c.sheetName, c.sortOrder, c.part]), [
    ['LEGAL-ATLD', 'sheet ATLD', 6, 'LEGAL'], ['CHK-FIRE', 'sheet FIRE', 0, 'CHECKLIST'],
  ]);
  assert.deepEqual(doc.reports.map((r) => [r.stableKey, r.categoryCode, r.part, r.assessmentMode, r.groupLabel]), [
    ['K1', 'LEGAL-ATLD', 'LEGAL', 'PASS_FAIL', undefined], ['K2', 'CHK-FIRE', 'CHECKLIST', 'PASS_FAIL', 'G'],
  ]);
  assert.equal(doc.version.reportCount, 2);
});
