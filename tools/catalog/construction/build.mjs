#!/usr/bin/env node
// Builds the three construction catalogs in ui/catalog-data/ from the item tables
// in this folder, printing each one's items without a basis; a catalog with an item
// that cites a replaced document without saying so is refused (exit 1). `--check`
// compares instead of writing and exits 1 when a file is stale.
//
// Table format (UTF-8, tab-separated, first line is the header):
//   no  category  group  title  refs  note
// `no` is the item's number in its table and the last segment of its stable key; it
// never changes once shipped. `refs` holds legal document codes separated by "; "
// (only the contractor table uses it). `note` is "REF: <documents>", "REF: Thực hành tốt theo
// <standard>" for good practice, or "CODE: <source code>" for an item whose basis is still missing.

import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadStatusLookup } from '../../laws/register-status.mjs';
import { reportReviews } from '../review.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = join(here, '..', '..', '..');
export const outDir = join(repoRoot, 'ui', 'catalog-data');

export const VERSION = '2026-07-03-construction-v2-sourced';
const APPLICABLE_TO = 'Dự án xây dựng';
const INDUSTRY_TAGS = ['CONSTRUCTION', 'GENERAL'];
const PUBLISHER = 'Kestrova — Ban biên soạn nội dung ZEL';
const COLUMNS = ['no', 'category', 'group', 'title', 'refs', 'note'];

export const CATALOGS = [
  {
    frameworkId: 'CONSTRUCTION_CONTRACTOR',
    outFile: 'construction-contractor-catalog.json',
    table: 'contractor.tsv',
    keyPrefix: 'VN-CONST-CONTR',
    code: 'VN-CONSTRUCTION-CONTRACTOR',
    nameVi: 'Danh mục hồ sơ ZEL của nhà thầu thi công',
    nameEn: 'Contractor ZEL documents checklist',
    itemsWithRefs: 44 - 4,
    parts: [
      ['MANAGEMENT', 'Quản lý công trường', 'Site management'],
      ['ATLD', 'ATVSLĐ', 'ZEL'],
      ['HEALTH', 'Y tế nghề nghiệp', 'Occupational health'],
      ['INSURANCE', 'Bảo hiểm', 'Insurance'],
      ['ENVIRONMENT', 'Môi trường', 'Environment'],
      ['FIRE', 'PCCC', 'Fire safety'],
    ],
    categories: [
      ['CONTR-MGMT', 'MANAGEMENT', 'Quản lý nhà thầu tại công trường', 'Contractor site management', 3],
      ['CONTR-ATLD', 'ATLD', 'An toàn, vệ sinh lao động của nhà thầu', 'Contractor occupational safety and health', 16],
      ['CONTR-HEALTH', 'HEALTH', 'Sức khỏe người lao động nhà thầu', 'Contractor workers\' health', 8],
      ['CONTR-INSUR', 'INSURANCE', 'Bảo hiểm của nhà thầu', 'Contractor insurance', 3],
      ['CONTR-ENV', 'ENVIRONMENT', 'Bảo vệ môi trường của nhà thầu', 'Contractor environmental protection', 5],
      ['CONTR-FIRE', 'FIRE', 'Phòng cháy, chữa cháy của nhà thầu', 'Contractor fire safety', 9],
    ],
  },
  {
    frameworkId: 'CONSTRUCTION_LEGAL',
    outFile: 'construction-legal-catalog.json',
    table: 'legal.tsv',
    keyPrefix: 'VN-CONST-LEGAL',
    code: 'VN-CONSTRUCTION-LEGAL',
    nameVi: 'Danh mục kiểm tra hồ sơ pháp lý dự án xây dựng',
    nameEn: 'Construction project legal documents checklist',
    itemsWithRefs: 0,
    parts: [
      ['PROJECT', 'Hồ sơ cấp dự án', 'Project-level documents'],
      ['ORGANIZATION', 'Điều kiện năng lực', 'Organization capacity'],
      ['DESIGN', 'Hồ sơ thiết kế', 'Design documents'],
      ['QUALITY', 'Quản lý chất lượng', 'Quality management'],
      ['ATLD', 'ATVSLĐ & Môi trường', 'ZEL & environment'],
      ['EQUIPMENT', 'Thiết bị YCNT', 'Strict equipment'],
      ['HEALTH', 'Y tế nghề nghiệp', 'Occupational health'],
      ['ENVIRONMENT', 'Môi trường', 'Environment'],
      ['FIRE', 'PCCC', 'Fire safety'],
      ['LABOR', 'Lao động', 'Labor'],
      ['INSURANCE', 'Bảo hiểm', 'Insurance'],
    ],
    categories: [
      ['PROJ-PREP', 'PROJECT', 'Hồ sơ chuẩn bị dự án', 'Project preparation', 9],
      ['PROJ-APPR', 'PROJECT', 'Thẩm định, phê duyệt và giấy phép', 'Appraisals, approvals and permits', 14],
      ['ORG-CAP', 'ORGANIZATION', 'Năng lực tổ chức, cá nhân tham gia dự án', 'Capacity of project participants', 138],
      ['DESIGN-DOC', 'DESIGN', 'Hồ sơ khảo sát, thiết kế', 'Survey and design documents', 42],
      ['QUAL-DOC', 'QUALITY', 'Hồ sơ quản lý chất lượng thi công', 'Construction quality records', 97],
      ['ATLD-MGMT', 'ATLD', 'Quản lý an toàn, vệ sinh lao động', 'Occupational safety and health management', 39],
      ['ATLD-EQUIP', 'EQUIPMENT', 'Máy, thiết bị có yêu cầu nghiêm ngặt', 'Equipment with strict safety requirements', 13],
      ['HEALTH-DOC', 'HEALTH', 'Hồ sơ sức khỏe người lao động', 'Workers\' health records', 3],
      ['ENV-DOC', 'ENVIRONMENT', 'Hồ sơ bảo vệ môi trường', 'Environmental protection records', 85],
      ['FIRE-DOC', 'FIRE', 'Hồ sơ phòng cháy, chữa cháy và CNCH', 'Fire safety and rescue records', 24],
      ['LABOR-DOC', 'LABOR', 'Hồ sơ lao động', 'Labour records', 0],
      ['INSUR-DOC', 'INSURANCE', 'Hồ sơ bảo hiểm', 'Insurance records', 22],
    ],
  },
  {
    frameworkId: 'CONSTRUCTION_SITE',
    outFile: 'construction-site-catalog.json',
    table: 'site.tsv',
    keyPrefix: 'VN-CONST-SITE',
    code: 'VN-CONSTRUCTION-SITE',
    nameVi: 'Danh mục kiểm tra hiện trường thi công xây dựng',
    nameEn: 'Construction site inspection checklist',
    itemsWithRefs: 0,
    parts: [
      ['PILE', 'Cọc / Móng', 'Piling & Foundations'],
      ['ORG', 'Tổ chức thi công', 'Organization'],
      ['ATLD', 'ATVSLĐ', 'Occupational Safety'],
      ['WORK', 'Thi công', 'Construction Works'],
      ['STRUCT', 'Kết cấu', 'Structure'],
      ['EQUIPMENT', 'Thiết bị', 'Equipment'],
      ['FIRE', 'PCCC', 'Fire Safety'],
      ['ENV', 'Môi trường', 'Environment'],
    ],
    categories: [
      ['SITE-PILE', 'PILE', 'Cọc, móng và hố đào', 'Piling, foundations and excavation', 82],
      ['SITE-ORG', 'ORG', 'Tổ chức mặt bằng công trường', 'Site layout and organization', 13],
      ['SITE-ATLD', 'ATLD', 'An toàn lao động chung', 'General site safety', 5],
      ['SITE-WORK', 'WORK', 'Công tác thi công', 'Construction work', 189],
      ['SITE-STRUCT', 'STRUCT', 'Kết cấu', 'Structure', 258],
      ['SITE-EQUIP', 'EQUIPMENT', 'Máy, thiết bị và điện thi công', 'Equipment and temporary power', 29],
      ['SITE-FIRE', 'FIRE', 'PCCC công trường', 'Site fire safety', 11],
      ['SITE-ENV', 'ENV', 'Môi trường công trường', 'Site environment', 0],
      ['SITE-NIGHT', 'WORK', 'Thi công ban đêm', 'Night work', 3],
      ['SITE-ACCESS', 'ORG', 'Ra vào và an ninh công trường', 'Site access and security', 0],
    ],
  },
];

// Parses one item table; throws on the first malformed row.
export function parseTable(text, name = 'table') {
  const lines = text.replace(/\r\n/g, '\n').split('\n').filter((l) => l.length > 0);
  const header = (lines.shift() ?? '').split('\t');
  if (header.join('\t') !== COLUMNS.join('\t')) {
    throw new Error(`${name}: header must be ${COLUMNS.join(', ')}`);
  }
  return lines.map((line, i) => {
    const where = `${name}:${i + 2}`;
    const cells = line.split('\t');
    if (cells.length !== COLUMNS.length) throw new Error(`${where}: ${cells.length} columns, want ${COLUMNS.length}`);
    const [no, category, group, title, refs, note] = cells.map((c) => c.trim());
    if (!/^[1-9]\d*$/.test(no)) throw new Error(`${where}: bad number "${no}"`);
    if (!title) throw new Error(`${where}: empty title`);
    if (!group) throw new Error(`${where}: empty group`);
    if (!/^(REF|CODE): \S/.test(note)) throw new Error(`${where}: note must start with "REF: " or "CODE: "`);
    return {
      no: Number(no),
      category,
      group,
      title,
      refs: refs ? refs.split(';').map((r) => r.trim()).filter(Boolean) : [],
      note,
    };
  });
}

// Builds one catalog document from its definition and rows; throws when the rows do not
// fit the definition's structure.
export function buildCatalog(def, rows) {
  const partName = new Map(def.parts.map(([id, nameVi]) => [id, nameVi]));
  const catIndex = new Map(def.categories.map((c, i) => [c[0], i]));
  const seen = new Set();
  const counts = new Map(def.categories.map((c) => [c[0], 0]));
  for (const r of rows) {
    if (!catIndex.has(r.category)) throw new Error(`${def.table}: item ${r.no} has unknown category ${r.category}`);
    if (seen.has(r.no)) throw new Error(`${def.table}: number ${r.no} repeats`);
    if (r.no > 999) throw new Error(`${def.table}: number ${r.no} does not fit three digits`);
    seen.add(r.no);
    counts.set(r.category, counts.get(r.category) + 1);
  }
  for (const [code, , , , want] of def.categories) {
    if (counts.get(code) !== want) throw new Error(`${def.table}: ${code} has ${counts.get(code)} items, want ${want}`);
  }
  const withRefs = rows.filter((r) => r.refs.length > 0).length;
  if (withRefs !== def.itemsWithRefs) {
    throw new Error(`${def.table}: ${withRefs} items carry legal references, want ${def.itemsWithRefs}`);
  }
  const titles = new Map();
  for (const r of rows) {
    const k = r.title.toLowerCase();
    if (titles.has(k)) throw new Error(`${def.table}: items ${titles.get(k)} and ${r.no} have the same title`);
    titles.set(k, r.no);
  }

  const sortOrder = new Map();
  const perPart = new Map();
  for (const [code, part] of def.categories) {
    const n = perPart.get(part) ?? 0;
    sortOrder.set(code, n);
    perPart.set(part, n + 1);
  }
  const partCount = new Map(def.parts.map(([id]) => [id, 0]));
  for (const [code, part, , , n] of def.categories) partCount.set(part, partCount.get(part) + n);

  const ordered = [...rows].sort((a, b) => catIndex.get(a.category) - catIndex.get(b.category) || a.no - b.no);
  const reports = ordered.map((r) => {
    const part = def.categories[catIndex.get(r.category)][1];
    return {
      stableKey: `${def.keyPrefix}::${VERSION}::${r.category}::${String(r.no).padStart(3, '0')}`,
      categoryCode: r.category,
      sheetName: r.category,
      sectionType: 'AUDIT',
      sequenceNo: r.no,
      titleVi: r.title,
      titleEn: null,
      applicableTo: APPLICABLE_TO,
      frequency: null,
      legalReferences: r.refs,
      formTemplate: null,
      recipient: null,
      retention: null,
      notes: r.note,
      legalCitation: null,
      industryTags: [...INDUSTRY_TAGS],
      part,
      partNameVi: partName.get(part),
      assessmentMode: 'PASS_FAIL',
      groupLabel: r.group,
    };
  });

  return {
    catalog: {
      code: def.code,
      frameworkId: def.frameworkId,
      nameVi: def.nameVi,
      nameEn: def.nameEn,
      publisher: PUBLISHER,
      parts: def.parts.map(([id, nameVi, nameEn]) => ({ id, nameVi, nameEn, itemCount: partCount.get(id) })),
    },
    version: {
      versionLabel: VERSION,
      status: 'RELEASE',
      reportCount: reports.length,
      sourceFile: `tools/catalog/construction/${def.table} [${def.frameworkId}]`,
    },
    categories: def.categories.map(([code, part, nameVi, nameEn]) => ({
      code,
      nameVi,
      nameEn,
      sheetName: code,
      sortOrder: sortOrder.get(code),
      part,
    })),
    reports,
  };
}

export const render = (doc) => JSON.stringify(doc, null, 2) + '\n';

export function loadRows(def) {
  return parseTable(readFileSync(join(here, def.table), 'utf8'), def.table);
}

function main(argv) {
  const check = argv.includes('--check');
  let stale = 0;
  const lookup = loadStatusLookup();
  for (const def of CATALOGS) {
    if (!existsSync(join(here, def.table))) {
      console.error(`skip ${def.frameworkId}: ${def.table} missing`);
      continue;
    }
    const doc = buildCatalog(def, loadRows(def));
    if (reportReviews([[def.outFile, doc]], lookup)) {
      stale++;
      continue;
    }
    const text = render(doc);
    const out = join(outDir, def.outFile);
    const rel = relative(repoRoot, out);
    if (check) {
      const current = existsSync(out) ? readFileSync(out, 'utf8') : null;
      if (current !== text) {
        console.error(`${rel} is not current: run node tools/catalog/construction/build.mjs`);
        stale++;
      }
    } else {
      writeFileSync(out, text);
      console.log(`wrote ${rel}`);
    }
  }
  if (stale) process.exit(1);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) main(process.argv.slice(2));
