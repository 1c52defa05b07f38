// Tests of the catalog review: bases of items and citations of replaced documents.
import test from 'node:test';
import assert from 'node:assert/strict';
import { citedCodes, hasBasis, reportReviews, reviewCatalog } from './review.mjs';

const lookup = new Map([
  ['14/2013/TT-BYT', { status: 'REPEALED', supersededBy: ['32/2023/TT-BYT'] }],
  ['15/2021/NĐ-CP', { status: 'REPEALED', supersededBy: ['175/2024/NĐ-CP'] }],
  ['32/2023/TT-BYT', { status: 'ACTIVE', supersededBy: [] }],
  ['175/2024/NĐ-CP', { status: 'ACTIVE', supersededBy: [] }],
  ['44/2016/NĐ-CP', { status: 'AMENDED', supersededBy: [] }],
]);

const item = (extra) => ({
  stableKey: 'K',
  titleVi: 'Hồ sơ',
  legalReferences: [],
  legalCitation: null,
  formTemplate: null,
  notes: null,
  ...extra,
});

test('an item has a basis when it references a document or its notes name one', () => {
  const cases = [
    ['legal references', item({ legalReferences: ['44/2016/NĐ-CP'] }), true],
    ['construction source reference', item({ notes: 'REF: TCVN 4453:1995' }), true],
    ['construction good practice', item({ notes: 'REF: Thực hành tốt theo TCVN ISO 9001:2015' }), true],
    ['good practice note', item({ notes: 'Thực hành tốt theo TCVN ISO 45001:2018 (mục 9.3)' }), true],
    ['construction source code only', item({ notes: 'CODE: SITE-STRUCT-373' }), false],
    ['group heading', item({ notes: 'Hồ sơ đào tạo' }), false],
    ['nothing', item({}), false],
    ['empty reference', item({ notes: 'REF: ' }), false],
  ];
  for (const [name, report, expected] of cases) assert.equal(hasBasis(report), expected, name);
});

test('cited documents: references, citation and the codes named in titles, notes and form, not the ones named as replaced', () => {
  const report = item({
    legalReferences: ['44/2016/NĐ-CP'],
    legalCitation: { document: '32/2023/TT-BYT' },
    formTemplate: 'Mẫu ban hành kèm theo Thông tư 14/2013/TT-BYT',
    notes: 'REF: Nghị định 175/2024/NĐ-CP (thay thế Nghị định 15/2021/NĐ-CP)',
  });
  assert.deepEqual(citedCodes(report, lookup).sort(), ['14/2013/TT-BYT', '175/2024/NĐ-CP', '32/2023/TT-BYT', '44/2016/NĐ-CP']);
});

test('a replaced document is refused unless the notes say it is cited on purpose', () => {
  const doc = {
    reports: [
      item({ stableKey: 'A', legalReferences: ['14/2013/TT-BYT'] }),
      item({ stableKey: 'B', legalReferences: ['14/2013/TT-BYT'], notes: 'Cố ý dẫn văn bản cũ: áp dụng theo lộ trình chuyển tiếp' }),
      item({ stableKey: 'C', notes: 'REF: Nghị định 15/2021/NĐ-CP' }),
      item({ stableKey: 'D', notes: 'REF: Nghị định 175/2024/NĐ-CP (thay thế Nghị định 15/2021/NĐ-CP)' }),
      item({ stableKey: 'E', notes: 'CODE: X-001' }),
    ],
  };
  assert.deepEqual(reviewCatalog(doc, lookup), {
    items: 5,
    withoutBasis: 1,
    replaced: [
      { stableKey: 'A', codes: ['14/2013/TT-BYT'] },
      { stableKey: 'C', codes: ['15/2021/NĐ-CP'] },
    ],
  });
});

test('the printed review names each refused item and its replacement, and counts refused catalogs', () => {
  const lines = { log: [], error: [] };
  const log = { log: (l) => lines.log.push(l), error: (l) => lines.error.push(l) };
  const good = { reports: [item({ legalReferences: ['32/2023/TT-BYT'] }), item({})] };
  const bad = { reports: [item({ stableKey: 'OLD', legalReferences: ['14/2013/TT-BYT'] })] };
  assert.equal(reportReviews([['good.json', good], ['bad.json', bad]], lookup, log), 1);
  assert.deepEqual(lines.log, ['good.json: 1 of 2 items without a basis', 'bad.json: 0 of 1 items without a basis']);
  assert.equal(lines.error.length, 1);
  assert.match(lines.error[0], /^bad\.json: OLD cites 14\/2013\/TT-BYT \(replaced by 32\/2023\/TT-BYT\)/);
});
