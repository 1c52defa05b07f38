// The PDF report read back with poppler: its text with pdftotext, its fonts with pdffonts,
// its pages drawn with pdftoppm into test-artifacts/pdf for a look.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { chartPlacement } from './pdfCharts';
import { buildPdfReport } from './pdfReport';
import { pdfScoreColour } from './pdfTheme';
import { fixtureCompany, fixtureContext, fixtureNotes, fixtureSession } from './testing/pdfFixture';

const robotoDir = '/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF';
const artifacts = new URL('../../../test-artifacts/pdf/', import.meta.url).pathname;

// The fonts as the program serves them, read from the package the build copies them from.
function serveFonts(url) {
  const name = basename(String(url));
  if (String(url) !== `/fonts/${name}`) return new Response('not found', { status: 404 });
  return new Response(readFileSync(join(robotoDir, name)));
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
// A PNG data URL of the given size: a coloured frame around a white field.
function pngDataUrl(width, height, [r, g, b]) {
  const rows = [];
  for (let y = 0; y < height; y += 1) {
    const row = Buffer.alloc(1 + width * 3, 255);
    row[0] = 0;
    for (let x = 0; x < width; x += 1) {
      const edge = x < 20 || y < 20 || x >= width - 20 || y >= height - 20;
      if (edge) row.set([r, g, b], 1 + x * 3);
    }
    rows.push(row);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
  return `data:image/png;base64,${png.toString('base64')}`;
}

const charts = [
  { name: 'score-gauge', dataUrl: pngDataUrl(1600, 400, [45, 106, 79]), width: 1600, height: 400 },
  { name: 'result-pie', dataUrl: pngDataUrl(960, 760, [198, 40, 40]), width: 960, height: 760 },
  { name: 'risk-donut', dataUrl: pngDataUrl(960, 760, [230, 81, 0]), width: 960, height: 760 },
];

// The limit of a case that writes one report: the writer embeds both Roboto files and poppler
// reads the file back, a second or two on a quiet machine and many times that on a loaded one.
const reportTimeoutMs = 30_000;

// Writes the PDF, draws its pages unless told not to, and returns its pages' text with
// blanks collapsed.
async function readBack(name, context, chartImages, { draw = true } = {}) {
  const bytes = await buildPdfReport(context, { chartImages });
  const file = join(artifacts, `${name}.pdf`);
  writeFileSync(file, bytes);
  if (draw) execFileSync('pdftoppm', ['-r', '50', '-png', file, join(artifacts, name)]);
  const text = execFileSync('pdftotext', ['-enc', 'UTF-8', file, '-'], { encoding: 'utf8' });
  const pages = text.split('\f').slice(0, -1).map((page) => page.replace(/\s+/g, ' ').trim());
  return { file, bytes, pages, all: pages.join(' ') };
}

beforeAll(() => {
  mkdirSync(artifacts, { recursive: true });
  vi.stubGlobal('fetch', vi.fn(async (url) => serveFonts(url)));
});
afterAll(() => vi.unstubAllGlobals());

describe('general report', () => {
  let report;
  beforeAll(async () => {
    report = await readBack('general', fixtureContext(), charts);
  }, 60_000);

  it('embeds the two Roboto styles with their text maps and no other font', () => {
    const lines = execFileSync('pdffonts', [report.file], { encoding: 'utf8' }).trim().split('\n').slice(2);
    expect(lines).toHaveLength(2);
    for (const line of lines) expect(line).toMatch(/^Roboto\s+CID TrueType\s+Identity-H\s+yes\s+\w+\s+yes/);
  });

  it('puts the cover, the overview with its figures and the summary first', () => {
    const [cover, overview] = report.pages;
    for (const part of [
      'Kestrova',
      'Phiên bản 2.9.2',
      'Báo cáo đánh giá tuân thủ ZEL',
      'Hỗ trợ tự đánh giá tuân thủ pháp luật ZEL Việt Nam',
      'Công ty TNHH Xây dựng Đông Á & Cộng sự',
      'Phiên đánh giá: Đánh giá quý 3 — Nhà máy Bình Dương',
      'Kỳ: Q3/2026',
      '47%', // weight earned 9 of 19 applicable
      'Compliance Score',
      'Nguy cơ cao',
      'Ngày xuất: ',
      'TÀI LIỆU NỘI BỘ — Chỉ sử dụng cho mục đích tự đánh giá. Không thay thế kết luận của cơ quan có thẩm quyền.',
    ])
      expect(cover).toContain(part);
    expect(cover).not.toContain('Trang');
    for (const part of [
      'Tổng quan đánh giá',
      // 7 of 8 answered (N_A and the old YES included); one critical and one high gap.
      '47% 88% 1 1 Compliance Hoàn thiện Critical High',
      'Đã đánh giá: 7 / 8 hạng mục',
      'Executive Summary',
      'Doanh nghiệp hiện đáp ứng 47% yêu cầu pháp luật ZEL đã đánh giá (trọng số rủi ro).',
      'Có 2 yêu cầu mức rủi ro cao cần xử lý ngay (trong đó 1 mức Critical), tập trung vào huấn luyện an toàn, kiểm định thiết bị.',
      'Tiến độ hoàn thiện: 7/8 hạng mục (88%).',
      // Only the FAIL has a plan: (9 + 5) of 19; the unplanned PARTIAL stays failing.
      'mức tuân thủ ước tính có thể tăng lên khoảng 74%.',
      '2 hạng mục đánh giá Đạt nhưng chưa có minh chứng.',
    ])
      expect(overview).toContain(part);
  });

  it('lists every catalog item with its result, weight, risk, references and notes as text', () => {
    const detail = report.pages[2];
    for (const part of [
      'Chi tiết đánh giá',
      // The plain 3 of 5, not the weighted 47.4%, beside the counts.
      '60.0% tuân thủ (3/5 mục áp dụng)',
      'Nhóm Hạng mục KQ W Risk VB Ghi chú',
      'Huấn luyện an toàn lao động định kỳ Không đạt W5 Cao Luật ATVSLĐ 2015, Nghị định 44/2016/NĐ-CP',
      fixtureNotes.markup,
      'Kiểm định thiết bị nâng Một phần W5 Rất cao —',
      fixtureNotes.decomposed.normalize('NFC'),
      'Trang bị phương tiện bảo vệ cá nhân Đạt W3 Trung bình',
      'Phương án chữa cháy được phê duyệt Đạt W4 Cao — Đã kiểm tra bình chữa cháy còn hạn',
      'Diễn tập phòng cháy hằng năm N/A W3 Thấp',
      'Không áp dụng: cơ sở dưới 50 người',
      'Lưu trữ hồ sơ quản lý Đạt W2 Trung bình', // no risk category reads as MEDIUM
      'Bản sao tại C:\\Hồ sơ\\(2026) đã ký',
      'Sổ theo dõi người lao động Chưa trả lời',
      'ZZ Mục ngoài danh mục nhóm Chưa trả lời W1 Thấp', // unknown category by its code, old YES unanswered
      'Hồ sơ quản lý',
    ])
      expect(detail).toContain(part);
    expect(detail).not.toContain('47.4%');
    expect(report.all).not.toContain('OTHER::KEY');
  });

  it('follows the details with the gap list and the action plan of the failing items', () => {
    const detail = report.pages[2];
    const gaps = detail.indexOf('Danh sách gap — 2 hạng mục chưa tuân thủ');
    const plan = detail.indexOf('Action Plan — 2 hạng mục cần khắc phục');
    expect(gaps).toBeGreaterThan(detail.indexOf('Sổ theo dõi người lao động'));
    expect(plan).toBeGreaterThan(gaps);
    expect(detail.slice(gaps, plan)).toContain(
      'Hạng mục VB tham chiếu Huấn luyện an toàn lao động định kỳ Luật ATVSLĐ 2015, Nghị định 44/2016/NĐ-CP Kiểm định thiết bị nâng —',
    );
    // Missing fields print "—"; the empty assignee stays empty.
    expect(detail.slice(plan)).toContain(
      'Hạng mục Phát hiện Phụ trách Hạn Ưu tiên Khắc phục Huấn luyện an toàn lao động định kỳ ' +
        `${fixtureNotes.markup} Nguyễn Văn Ánh 2026-10-15 HIGH Tổ chức lớp huấn luyện nhóm 1–3 ` +
        `Kiểm định thiết bị nâng ${fixtureNotes.decomposed.normalize('NFC')} — — —`,
    );
  });

  it('places every chart image, then the disclaimer', () => {
    const chartPages = report.pages.filter((page) => page.includes('Biểu đồ tổng quan'));
    expect(chartPages).toHaveLength(1);
    const images = execFileSync('pdfimages', ['-list', report.file], { encoding: 'utf8' }).trim().split('\n').slice(2);
    expect(images.map((line) => line.trim().split(/\s+/).slice(0, 5).join(' '))).toEqual([
      '4 0 image 1600 400',
      '4 1 image 960 760',
      '5 2 image 960 760',
    ]);
    const disclaimer = report.pages.slice(5).join(' ');
    for (const part of [
      'DISCLAIMER',
      'Báo cáo này được tạo tự động từ Kestrova. Kết quả phụ thuộc hoàn toàn vào dữ liệu do người sử dụng cung cấp.',
      'Báo cáo không phải là: • Chứng nhận tuân thủ pháp luật • Kết luận thanh tra • Kết luận kiểm định • Kết luận giám định • Chứng nhận ISO',
      'Báo cáo chỉ phục vụ: Tự đánh giá Cải tiến nội bộ Chuẩn bị đánh giá Quản lý rủi ro',
      'Nhà phát triển không chịu trách nhiệm đối với các quyết định được đưa ra dựa trên dữ liệu pháp luật đã hết hiệu lực.',
      'Nhà phát triển không truy cập, thu thập hoặc lưu trữ các dữ liệu này nếu không có sự đồng ý rõ ràng của người sử dụng.',
      'Phiên bản: 2.9.2 Ngày tạo: ',
    ])
      expect(disclaimer).toContain(part);
  });

  it('stamps the header and footer on every page but the cover', () => {
    const total = report.pages.length;
    report.pages.slice(1).forEach((page, index) => {
      expect(page).toContain(`Trang ${index + 2} / ${total}`);
      expect(page).toContain('Công ty TNHH Xây dựng Đông Á & Cộng sự');
      expect(page).toContain('Báo cáo đánh giá tuân thủ ZEL');
    });
  });
});

describe('reports without failing answers, charts or company', () => {
  it('leave out the gap list, the action plan and the chart page, and print "—" for the company', async () => {
    const context = fixtureContext('ZEL_VN_AUDIT', {
      company: null,
      responses: fixtureContext().responses.filter((row) => row.response !== 'FAIL' && row.response !== 'PARTIAL'),
    });
    const { pages, all } = await readBack('no-gaps', context, []);
    expect(all).not.toContain('Danh sách gap');
    expect(all).not.toContain('Action Plan');
    expect(all).not.toContain('Biểu đồ tổng quan');
    expect(pages[0]).toContain('Phiên bản 2.9.2 Báo cáo đánh giá tuân thủ ZEL Hỗ trợ tự đánh giá tuân thủ pháp luật ZEL Việt Nam —');
    expect(pages[2]).toContain('Chi tiết đánh giá');
    expect(pages[3]).toContain('DISCLAIMER');
    pages.slice(1).forEach((page) => expect(page).toMatch(/^— Báo cáo đánh giá tuân thủ ZEL /));
    expect(pages[1]).toContain('Chưa phát hiện hạng mục "Không" trong phạm vi đã trả lời.');
  }, reportTimeoutMs);
});

describe('a chart image the writer cannot take', () => {
  it.each([
    ['unreadable', { name: 'broken', dataUrl: 'data:image/png;base64,AAAAAAAA', width: 800, height: 600 }],
    ['without a size', { name: 'empty', dataUrl: charts[0].dataUrl, width: 0, height: 0 }],
  ])('(%s) fails the report with the text that its charts could not be made', async (_, broken) => {
    const build = buildPdfReport(fixtureContext(), { chartImages: [charts[0], broken, charts[2]] });
    await expect(build).rejects.toMatchObject({
      name: 'ChartsUnavailable',
      message: 'Không lấy được biểu đồ của báo cáo nên chưa lưu file nào.',
    });
  }, reportTimeoutMs);
});

describe('headings of the gap list and the action plan', () => {
  // Rows of one line are about 9 mm high, so among five lengths of the detail table one
  // ends within the 36 mm where a heading would be parted from its table.
  it('stay on the page of their table whatever the length of the detail table', async () => {
    for (const count of [20, 21, 22, 23, 24]) {
      const keys = Array.from({ length: count }, (_, i) => `K${i}`);
      const base = fixtureContext();
      const context = {
        ...base,
        catalog: { ...base.catalog, reports: keys.map((key) => ({ stableKey: key, categoryCode: 'HS', titleVi: `Mục ${key}` })) },
        responses: keys.map((key) => ({ ...base.responses[0], id: key, stable_key: key, notes: null })),
      };
      const { pages } = await readBack(`headings-${count}`, context, [], { draw: false });
      for (const [heading, tableHead] of [
        [`Danh sách gap — ${count} hạng mục chưa tuân thủ`, 'Hạng mục VB tham chiếu'],
        [`Action Plan — ${count} hạng mục cần khắc phục`, 'Hạng mục Phát hiện Phụ trách Hạn Ưu tiên Khắc phục'],
      ]) {
        const page = pages.find((text) => text.includes(heading));
        expect(page, `${count} items: ${heading}`).toBeDefined();
        expect(page.slice(page.indexOf(heading)), `${count} items: ${heading}`).toContain(tableHead);
      }
    }
  }, 5 * reportTimeoutMs);
});

const unescapeXml = (text) =>
  text.replace(/&(amp|lt|gt|quot|apos);/g, (_, name) => ({ amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" })[name]);

// The words of a page with their boxes in millimetres from the top left corner.
function pageWords(file, page) {
  const xhtml = execFileSync('pdftotext', ['-bbox', '-f', String(page), '-l', String(page), file, '-'], { encoding: 'utf8' });
  const mm = 25.4 / 72;
  return [...xhtml.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)].map(
    ([, left, top, right, bottom, text]) => ({ text: unescapeXml(text), left: left * mm, top: top * mm, right: right * mm, bottom: bottom * mm }),
  );
}

describe('the cover', () => {
  const longCompany = 'Công ty Cổ phần Đầu tư Phát triển Hạ tầng Kỹ thuật và Xây dựng Công nghiệp Miền Nam Việ';
  const longSession = 'Đánh giá định kỳ an toàn vệ sinh lao động và phòng cháy chữa cháy năm 2026 — Nhà máy số 2, Khu công nghiệp Tân Uyên';

  it.each([
    ['short names', fixtureCompany.name, fixtureSession('ZEL_VN_AUDIT').name, 'ZEL_VN_AUDIT'],
    ['an 87-character company name', longCompany, fixtureSession('ZEL_VN_AUDIT').name, 'ZEL_VN_AUDIT'],
    ['a long session name, also in the construction subtitle', fixtureCompany.name, longSession, 'CONSTRUCTION_SITE'],
    ['both long', longCompany, longSession, 'CONSTRUCTION_LEGAL'],
  ])('keeps %s inside the company box, whole, and clear of the score', async (_case, companyName, sessionName, framework) => {
    expect(longCompany).toHaveLength(87);
    const context = fixtureContext(framework, {
      company: { ...fixtureCompany, name: companyName },
      session: fixtureSession(framework, { name: sessionName }),
    });
    const { file, pages } = await readBack(`cover-${_case.replace(/\W+/g, '-')}`, context, [], { draw: false });
    expect(pages[0]).toContain(companyName);
    expect(pages[0]).toContain(`Phiên đánh giá: ${sessionName}`);
    const words = pageWords(file, 1);
    for (const word of words) expect(word.left >= 0 && word.right <= 210, word.text).toBe(true);
    const score = words.find((word) => word.text === '47%');
    const boxed = words.filter((word) => word.top > 110 && word.bottom < score.top);
    const named = [...companyName.split(' '), ...`Phiên đánh giá: ${sessionName}`.split(' '), 'Kỳ:', 'Q3/2026'];
    expect(boxed.map((word) => word.text).sort()).toEqual(named.filter((word) => word !== '').sort());
    // Inside the box's 150 mm, and above the score circle: 28 mm around a centre 4 mm above the score's foot.
    for (const word of boxed) expect(word.left >= 30 && word.right <= 180, word.text).toBe(true);
    expect(Math.max(...boxed.map((word) => word.bottom))).toBeLessThan(score.bottom - 4 - 28 - 1.5);
    const date = words.find((word) => word.text === 'Ngày');
    const tier = words.filter((word) => ['Compliance', 'Score', 'Nguy', 'cơ', 'cao'].includes(word.text) && word.top > score.bottom && word.top < 265);
    expect(tier).toHaveLength(5);
    expect(Math.max(...tier.map((word) => word.bottom))).toBeLessThan(date.top);
  }, reportTimeoutMs);
});

describe('table rows', () => {
  // Each row's notes run from its START to its END marker; about 40 mm high, so that rows meet
  // page ends, and one row higher than a page.
  const notesOf = (index, words) => `START${index}X ${'ghi chú kiểm tra hiện trường '.repeat(words)}END${index}X`;

  it('move whole to the next page, and only one taller than a page is split', async () => {
    const base = fixtureContext();
    const keys = Array.from({ length: 24 }, (_, i) => `R${i}`);
    const context = {
      ...base,
      catalog: { ...base.catalog, reports: keys.map((key) => ({ stableKey: key, categoryCode: 'HS', titleVi: `Mục ${key}` })) },
      responses: keys.map((key, i) => ({ ...base.responses[2], id: key, stable_key: key, notes: notesOf(i, i === 20 ? 700 : 40) })),
    };
    const { pages } = await readBack('rows', context, [], { draw: false });
    const pageOf = (marker) => pages.findIndex((page) => page.includes(marker));
    for (const [i] of keys.entries()) {
      const [start, end] = [pageOf(`START${i}X`), pageOf(`END${i}X`)];
      expect(start, `row ${i}`).toBeGreaterThan(1);
      if (i === 20) expect(end, 'the row taller than a page').toBeGreaterThan(start);
      else expect(end, `row ${i}`).toBe(start);
    }
  }, 60_000);
});

describe('construction report', () => {
  it.each([
    ['CONSTRUCTION_SITE', null, 'Đánh giá quý 3 — Nhà máy Bình Dương · Kiểm tra hiện trường'],
    ['CONSTRUCTION_LEGAL', null, 'Đánh giá quý 3 — Nhà máy Bình Dương · Hồ sơ pháp lý'],
    [
      'CONSTRUCTION_SITE',
      { format: 'construction-context-v2', project: { name: 'Tòa nhà Hòa Bình' }, assessment_scope: 'LEGAL_DOCS' },
      'Tòa nhà Hòa Bình · Kiểm tra hiện trường',
    ],
    [
      'CONSTRUCTION_CONTRACTOR',
      { format: 'construction-context-v1', project: { name: 'Tòa nhà Hòa Bình' }, assessment_scope: 'LEGAL_DOCS' },
      'Tòa nhà Hòa Bình · Hồ sơ pháp lý',
    ],
  ])('%s with context %j has the subtitle %s and its own detail table', async (framework, older, subtitle) => {
    const context = fixtureContext(framework, {
      session: fixtureSession(framework, { context_snapshot_json: older && JSON.stringify(older) }),
    });
    const { pages, all } = await readBack(`construction-${framework}${older ? `-${older.format}` : ''}`, context, []);
    expect(pages[0]).toContain(`Construction Compliance — BM02 / Rule 08 ${subtitle}`);
    expect(pages[2]).toContain('Nhóm Hạng mục KQ Phát hiện Vấn đề KPH Phụ trách Hạn');
    expect(pages[2]).toContain(
      `Huấn luyện an toàn lao động định kỳ Không đạt ${fixtureNotes.markup} Tổ chức lớp huấn luyện nhóm 1–3 Nguyễn Văn Ánh 2026-10-15`,
    );
    expect(all).not.toContain('Danh sách gap');
    expect(all).not.toContain('Action Plan');
  }, reportTimeoutMs);
});

describe('font files', () => {
  it('refuses an answer that is not a TrueType font and asks again at the next report', async () => {
    vi.resetModules();
    const { loadRobotoFiles } = await import('./pdfFonts');
    const fetchFont = vi.fn(async () => new Response('<!doctype html><title>Kestrova</title>'));
    vi.stubGlobal('fetch', fetchFont);
    try {
      await expect(loadRobotoFiles()).rejects.toThrow(/^\/fonts\/Roboto-(Regular|Bold)\.ttf: not a TrueType font$/);
      fetchFont.mockImplementation(async (url) => serveFonts(url));
      const files = await loadRobotoFiles();
      expect(files.normal).toBe(readFileSync(join(robotoDir, 'Roboto-Regular.ttf')).toString('latin1'));
      expect(files.bold).toBe(readFileSync(join(robotoDir, 'Roboto-Bold.ttf')).toString('latin1'));
      expect(fetchFont.mock.calls.map(([url]) => url)).toEqual([
        '/fonts/Roboto-Regular.ttf',
        '/fonts/Roboto-Bold.ttf',
        '/fonts/Roboto-Regular.ttf',
        '/fonts/Roboto-Bold.ttf',
      ]);
    } finally {
      vi.stubGlobal('fetch', vi.fn(async (url) => serveFonts(url)));
    }
  });
});

describe('layout figures', () => {
  it.each([
    [1600, 400, 170, 42.5],
    [960, 760, 126.32, 100],
    [800, 800, 100, 100],
  ])('a chart of %i × %i px is drawn %d × %d mm', (width, height, drawnWidth, drawnHeight) => {
    const placed = chartPlacement({ width, height });
    expect(placed.width).toBeCloseTo(drawnWidth, 2);
    expect(placed.height).toBeCloseTo(drawnHeight, 2);
  });

  it.each([
    [80, 'green', [45, 106, 79]],
    [79.9, 'gold', [184, 134, 11]],
    [60, 'gold', [184, 134, 11]],
    [59.9, 'red', [198, 40, 40]],
  ])('a score of %d is drawn %s', (pct, _name, rgb) => {
    expect(pdfScoreColour(pct)).toEqual(rgb);
  });
});
