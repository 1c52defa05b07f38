// The five files the demo carries besides its documents: three evidence files and the
// two report files of the primary session. Small, valid files of their kind, made here.
import { deflateRawSync } from 'node:zlib';

const FOOTER = 'Kestrova - ZEL Compliance Checker - demo dataset 1.0';

// The standard PDF fonts know no Vietnamese letters: the page text drops the marks.
const plain = (text) =>
  text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/đ/g, 'd').replace(/Đ/g, 'D').replace(/[^\x20-\x7e]/g, '-');

// One A4 page of text lines: [bold, size, text], top to bottom.
export function pdfPage(lines) {
  let y = 790;
  const ops = ['BT'];
  for (const [bold, size, text] of lines) {
    const escaped = plain(text).replace(/[\\()]/g, (c) => `\\${c}`);
    ops.push(`/${bold ? 'F2' : 'F1'} ${size} Tf 1 0 0 1 56 ${y} Tm (${escaped}) Tj`);
    y -= size + 10;
  }
  ops.push(`/F1 8 Tf 1 0 0 1 56 40 Tm (${FOOTER}) Tj`, 'ET');
  const content = ops.join('\n');
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents 6 0 R >>',
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>',
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>',
    `<< /Length ${content.length} >>\nstream\n${content}\nendstream`,
  ];
  let out = '%PDF-1.4\n';
  const offsets = objects.map((body, i) => {
    const at = out.length;
    out += `${i + 1} 0 obj\n${body}\nendobj\n`;
    return at;
  });
  const xref = out.length;
  out += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  out += offsets.map((at) => `${String(at).padStart(10, '0')} 00000 n \n`).join('');
  out += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(out, 'latin1');
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};

// A ZIP of Deflate entries dated 1980-01-01 00:00.
function zip(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, text] of entries) {
    const data = Buffer.from(text, 'utf8');
    const packed = deflateRawSync(data, { level: 6 });
    const nameBytes = Buffer.from(name, 'utf8');
    const head = (signature, size) => {
      const b = Buffer.alloc(size);
      b.writeUInt32LE(signature, 0);
      return b;
    };
    const local = head(0x04034b50, 30);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(8, 8);
    local.writeUInt16LE(0x21, 12);
    local.writeUInt32LE(crc32(data), 14);
    local.writeUInt32LE(packed.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = head(0x02014b50, 46);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(8, 10);
    central.writeUInt16LE(0x21, 14);
    central.writeUInt32LE(crc32(data), 16);
    central.writeUInt32LE(packed.length, 20);
    central.writeUInt32LE(data.length, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, packed);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + packed.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

const xml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const column = (i) => String.fromCharCode(65 + i);

// A workbook of one sheet whose cells are inline strings.
export function xlsxSheet(sheetName, rows) {
  const rowXml = rows
    .map(
      (cells, r) =>
        `<row r="${r + 1}">` +
        cells.map((cell, c) => `<c r="${column(c)}${r + 1}" t="inlineStr"><is><t>${xml(cell)}</t></is></c>`).join('') +
        '</row>',
    )
    .join('');
  const head = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';
  const main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
  const rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
  return zip([
    [
      '[Content_Types].xml',
      `${head}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
        '<Default Extension="xml" ContentType="application/xml"/>' +
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>' +
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' +
        '</Types>',
    ],
    [
      '_rels/.rels',
      `${head}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
        `<Relationship Id="rId1" Type="${rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>`,
    ],
    [
      'xl/workbook.xml',
      `${head}<workbook xmlns="${main}" xmlns:r="${rel}"><sheets>` +
        `<sheet name="${xml(sheetName)}" sheetId="1" r:id="rId1"/></sheets></workbook>`,
    ],
    [
      'xl/_rels/workbook.xml.rels',
      `${head}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
        `<Relationship Id="rId1" Type="${rel}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>`,
    ],
    ['xl/worksheets/sheet1.xml', `${head}<worksheet xmlns="${main}"><sheetData>${rowXml}</sheetData></worksheet>`],
  ]);
}

// A baseline grey-scale JPEG whose 8 × 8 blocks are flat tones (DC coefficients only):
// `tones` holds one row of block brightness values (0-255) per block row.
export function jpegBlocks(tones) {
  const height = tones.length * 8;
  const width = tones[0].length * 8;
  const segment = (marker, body) => {
    const b = Buffer.alloc(4);
    b.writeUInt16BE(marker, 0);
    b.writeUInt16BE(body.length + 2, 2);
    return Buffer.concat([b, Buffer.from(body)]);
  };
  const jfif = segment(0xffe0, [0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0]);
  const dqt = segment(0xffdb, [0, ...Array(64).fill(16)]);
  const sof = segment(0xffc0, [8, height >> 8, height & 0xff, width >> 8, width & 0xff, 1, 1, 0x11, 0]);
  // DC categories 0-11 as 4-bit codes 0000-1011; the AC table holds only end-of-block, code "0".
  const dcBits = Array(16).fill(0);
  dcBits[3] = 12;
  const dht = segment(0xffc4, [
    0x00, ...dcBits, ...Array.from({ length: 12 }, (_, i) => i),
    0x10, 1, ...Array(15).fill(0), 0x00,
  ]);
  const sos = segment(0xffda, [1, 1, 0x00, 0, 63, 0]);

  const bits = [];
  const put = (value, count) => {
    for (let i = count - 1; i >= 0; i--) bits.push((value >> i) & 1);
  };
  let previous = 0;
  for (const row of tones)
    for (const tone of row) {
      const dc = Math.round((8 * (tone - 128)) / 16);
      const diff = dc - previous;
      previous = dc;
      const size = diff === 0 ? 0 : Math.floor(Math.log2(Math.abs(diff))) + 1;
      put(size, 4);
      if (size) put(diff > 0 ? diff : diff + (1 << size) - 1, size);
      put(0, 1);
    }
  while (bits.length % 8) bits.push(1);
  const data = [];
  for (let i = 0; i < bits.length; i += 8) {
    const byte = parseInt(bits.slice(i, i + 8).join(''), 2);
    data.push(byte);
    if (byte === 0xff) data.push(0);
  }
  return Buffer.concat([Buffer.from([0xff, 0xd8]), jfif, dqt, sof, dht, sos, Buffer.from(data), Buffer.from([0xff, 0xd9])]);
}

export function demoFiles() {
  const sky = 210;
  const rail = 70;
  const floor = 120;
  return {
    'Bien_ban_huan_luyen_ATVSLD.pdf': pdfPage([
      [true, 16, 'BIÊN BẢN HUẤN LUYỆN AN TOÀN, VỆ SINH LAO ĐỘNG'],
      [false, 11, 'Đơn vị: Công ty TNHH ABC Manufacturing — KCN VSIP II, Bình Dương'],
      [false, 11, 'Thời gian: 08/04/2026 - 10/04/2026 (Quý II/2026)'],
      [false, 11, 'Số người tham dự: 142 người lao động (nhóm 3 và nhóm 4)'],
      [false, 11, 'Nội dung: nội quy an toàn, sử dụng PTBVCN, sơ cứu, PCCC cơ bản'],
      [false, 11, 'Kết quả: 142/142 đạt yêu cầu kiểm tra cuối khóa'],
      [false, 11, 'Người lập: Nguyễn Văn An — ZEL Manager'],
    ]),
    'Danh_sach_huan_luyen.xlsx': xlsxSheet('Danh sach', [
      ['STT', 'Họ và tên', 'Bộ phận', 'Ghi chú'],
      ['1', 'Phạm Văn Bình', 'Sản xuất', 'Nhóm 3'],
      ['2', 'Lê Thị Cúc', 'Kho', 'Nhóm 4'],
      ['3', 'Hoàng Minh Đức', 'Bảo trì', 'Nhóm 3'],
    ]),
    // A railing across the frame with three posts, sky above and the slab below.
    'Anh_lan_can_tang12.jpg': jpegBlocks([
      [sky, sky, sky, sky, sky, sky],
      [rail, rail, rail, rail, rail, rail],
      [rail, sky, sky, rail, sky, rail],
      [floor, floor, floor, floor, floor, floor],
    ]),
    'Report.pdf': pdfPage([
      [true, 16, 'Lotus Vietnam Factory — Executive summary'],
      [false, 11, 'Campaign: Inspection July 2026 (07/2026)'],
      [false, 11, 'Overall compliance: 94 %'],
      [false, 11, 'Findings: 8 open, 13 closed'],
      [false, 11, 'Floor 12 temporary railing: FAIL at inspection 01, action by the site commander,'],
      [false, 11, 'PASS at the follow-up of 09/07 with photo and acceptance record.'],
      [false, 11, 'Status: follow-up in progress — open items tracked in the action plan.'],
    ]),
    'Report.xlsx': xlsxSheet('Checklist', [
      ['Mã', 'Hạng mục', 'Kết quả', 'Ghi chú'],
      ['SITE-PILE-040', 'Lan can tạm sàn tầng 12', 'PASS', 'Đã khắc phục tại follow-up'],
      ['ORG-CAP-059', 'Thẩm duyệt thiết kế PCCC (bản ký số)', 'FAIL', 'Hạn 05/07/2026'],
      ['SITE-WORK-001', 'Biện pháp làm việc trên cao', 'PASS', ''],
    ]),
  };
}
