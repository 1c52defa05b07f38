// Tests of the construction catalog generator and its tables: node --test tools/catalog/construction/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CATALOGS, VERSION, buildCatalog, loadRows, outDir, parseTable, render } from './build.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const HEADER = 'no\tcategory\tgroup\ttitle\trefs\tnote';
const row = (...cells) => cells.join('\t');

const fixtureDef = {
  frameworkId: 'CONSTRUCTION_TEST',
  table: 'fixture.tsv',
  keyPrefix: 'VN-CONST-TEST',
  code: 'VN-TEST',
  nameVi: 'Thử',
  nameEn: 'Test',
  itemsWithRefs: 1,
  parts: [
    ['A', 'Phần A', 'Part A'],
    ['B', 'Phần B', 'Part B'],
    ['C', 'Phần C', 'Part C'],
  ],
  categories: [
    ['CAT-A1', 'A', 'Nhóm A1', 'Group A1', 1],
    ['CAT-B', 'B', 'Nhóm B', 'Group B', 2],
    ['CAT-A2', 'A', 'Nhóm A2', 'Group A2', 1],
    ['CAT-C', 'C', 'Nhóm C', 'Group C', 0],
  ],
};

const fixtureRows = () =>
  parseTable(
    [
      HEADER,
      row('12', 'CAT-B', 'G', 'Mục b hai', '', 'CODE: CAT-B-012'),
      row('3', 'CAT-A2', 'G', 'Mục a2', '84/2015/QH13; 44/2016/NĐ-CP', 'REF: Luật 84/2015/QH13'),
      row('7', 'CAT-B', 'G', 'Mục b một', '', 'REF: TCVN 4453:1995'),
      row('20', 'CAT-A1', 'G', 'Mục a1', '', 'CODE: CAT-A1-020'),
    ].join('\n'),
  );

test('parseTable refuses malformed tables', () => {
  const cases = [
    ['wrong header', 'no\tcategory\ttitle\n', /header/],
    ['missing column', `${HEADER}\n${row('1', 'X', 'G', 'T', 'REF: a')}`, /columns/],
    ['number with leading zero', `${HEADER}\n${row('01', 'X', 'G', 'T', '', 'REF: a')}`, /bad number/],
    ['number zero', `${HEADER}\n${row('0', 'X', 'G', 'T', '', 'REF: a')}`, /bad number/],
    ['empty title', `${HEADER}\n${row('1', 'X', 'G', ' ', '', 'REF: a')}`, /empty title/],
    ['empty group', `${HEADER}\n${row('1', 'X', '', 'T', '', 'REF: a')}`, /empty group/],
    ['note without prefix', `${HEADER}\n${row('1', 'X', 'G', 'T', '', 'Luật 84/2015/QH13')}`, /note/],
    ['note with empty reference', `${HEADER}\n${row('1', 'X', 'G', 'T', '', 'REF: ')}`, /note/],
  ];
  for (const [name, text, err] of cases) {
    assert.throws(() => parseTable(text, 't'), err, name);
  }
});

test('buildCatalog refuses rows that do not fit the structure', () => {
  const base = fixtureRows();
  const cases = [
    ['unknown category', [...base.slice(0, 3), { ...base[3], category: 'CAT-X' }], /unknown category/],
    ['repeated number', [...base.slice(0, 3), { ...base[3], no: 7 }], /repeats/],
    ['number beyond three digits', [...base.slice(0, 3), { ...base[3], no: 1000 }], /three digits/],
    ['category count off', base.slice(0, 3), /CAT-A1 has 0 items, want 1/],
    ['references on too many items', [...base.slice(0, 3), { ...base[3], refs: ['84/2015/QH13'] }], /legal references/],
    ['same title twice', [...base.slice(0, 3), { ...base[3], title: 'MỤC B MỘT' }], /same title/],
  ];
  for (const [name, rows, err] of cases) {
    assert.throws(() => buildCatalog(fixtureDef, rows), err, name);
  }
});

test('buildCatalog lays out header, categories and reports', () => {
  const doc = buildCatalog(fixtureDef, fixtureRows());
  assert.deepEqual(
    doc.catalog.parts.map((p) => [p.id, p.itemCount]),
    [['A', 2], ['B', 2], ['C', 0]],
  );
  assert.equal(doc.version.reportCount, 4);
  assert.deepEqual(
    doc.categories.map((c) => [c.code, c.part, c.sortOrder, c.sheetName]),
    [
      ['CAT-A1', 'A', 0, 'CAT-A1'],
      ['CAT-B', 'B', 0, 'CAT-B'],
      ['CAT-A2', 'A', 1, 'CAT-A2'],
      ['CAT-C', 'C', 0, 'CAT-C'],
    ],
  );
  // category order first, then number within the category
  assert.deepEqual(
    doc.reports.map((r) => r.stableKey),
    [
      `VN-CONST-TEST::${VERSION}::CAT-A1::020`,
      `VN-CONST-TEST::${VERSION}::CAT-B::007`,
      `VN-CONST-TEST::${VERSION}::CAT-B::012`,
      `VN-CONST-TEST::${VERSION}::CAT-A2::003`,
    ],
  );
  const a2 = doc.reports[3];
  assert.deepEqual(a2.legalReferences, ['84/2015/QH13', '44/2016/NĐ-CP']);
  assert.equal(a2.sequenceNo, 3);
  assert.equal(a2.part, 'A');
  assert.equal(a2.partNameVi, 'Phần A');
  assert.equal(a2.titleEn, null);
  assert.ok(!('weight' in a2) && !('riskCategory' in a2));
});

const built = new Map(CATALOGS.map((def) => [def.frameworkId, buildCatalog(def, loadRows(def))]));

test('shipped catalog files are current with the tables', () => {
  for (const def of CATALOGS) {
    const file = readFileSync(join(outDir, def.outFile), 'utf8');
    assert.equal(file, render(built.get(def.frameworkId)), `${def.outFile}: run node tools/catalog/construction/build.mjs`);
  }
});

test('keys answered by the demo data and seeded findings exist in their categories', () => {
  const keys = {
    CONSTRUCTION_LEGAL: ['PROJ-APPR::006', 'ORG-CAP::059', 'ATLD-EQUIP::189', 'ATLD-MGMT::273'],
    CONSTRUCTION_SITE: ['SITE-WORK::048', 'SITE-EQUIP::138', 'SITE-FIRE::454', 'SITE-PILE::040'],
  };
  for (const [fw, suffixes] of Object.entries(keys)) {
    const def = CATALOGS.find((d) => d.frameworkId === fw);
    const byKey = new Map(built.get(fw).reports.map((r) => [r.stableKey, r]));
    for (const s of suffixes) {
      const r = byKey.get(`${def.keyPrefix}::${VERSION}::${s}`);
      assert.ok(r, `${fw} lacks ${s}`);
      assert.equal(r.categoryCode, s.split('::')[0]);
    }
  }
});

// Document codes as the legal register writes them.
const CODE_RE = /(?:TCXDVN|TCVN|QCVN) \d+(?:-\d+)?:\d{4}(?:\/[A-ZĐ]+)?|(?<![\d/])\d{1,3}\/\d{4}\/(?:QH\d+|[A-ZĐ]+-[A-ZĐ]+)/gu;

test('cited-documents.txt lists exactly the documents the tables cite', () => {
  const listed = new Map();
  for (const line of readFileSync(join(here, 'cited-documents.txt'), 'utf8').split('\n').filter(Boolean)) {
    const [code, title, extra] = line.split('\t');
    assert.ok(code && title && extra === undefined, `bad line: ${line}`);
    assert.ok(!listed.has(code), `listed twice: ${code}`);
    listed.set(code, title);
  }
  const cited = new Set();
  for (const def of CATALOGS) {
    for (const r of loadRows(def)) {
      for (const text of [r.note, ...r.refs]) for (const m of text.matchAll(CODE_RE)) cited.add(m[0]);
    }
  }
  assert.deepEqual([...cited].filter((c) => !listed.has(c)).sort(), [], 'cited but not listed');
  assert.deepEqual([...listed.keys()].filter((c) => !cited.has(c)).sort(), [], 'listed but not cited');
});

test('contractor legal references are bare document codes that the library keeps', () => {
  const def = CATALOGS.find((d) => d.frameworkId === 'CONSTRUCTION_CONTRACTOR');
  for (const r of loadRows(def)) {
    for (const ref of r.refs) {
      assert.deepEqual([...ref.matchAll(CODE_RE)].map((m) => m[0]), [ref], `item ${r.no}: "${ref}" is not one code`);
      // the library builder drops references to Decree 06/2021
      assert.ok(!/06\/2021\/N[ĐD]-CP/i.test(ref), `item ${r.no} cites Decree 06/2021`);
    }
  }
});
