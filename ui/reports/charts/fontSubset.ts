// A TrueType font cut down to the glyphs a text needs. Every other glyph keeps its id and
// metrics but loses its outline, so the tables that refer to glyph ids stay valid; the
// substitution table goes, as it could lead to a glyph left empty.

interface Table {
  tag: string;
  data: Uint8Array;
}

function readTables(font: Uint8Array): Map<string, Uint8Array> {
  const view = new DataView(font.buffer, font.byteOffset, font.byteLength);
  const tables = new Map<string, Uint8Array>();
  for (let index = 0; index < view.getUint16(4); index += 1) {
    const entry = 12 + 16 * index;
    const tag = String.fromCharCode(...font.subarray(entry, entry + 4));
    tables.set(tag, font.subarray(view.getUint32(entry + 8), view.getUint32(entry + 8) + view.getUint32(entry + 12)));
  }
  return tables;
}

const viewOf = (data: Uint8Array) => new DataView(data.buffer, data.byteOffset, data.byteLength);

// The glyph of a code point from a Windows Unicode subtable (format 4 or 12); 0 when none.
function glyphLookup(cmap: Uint8Array): (code: number) => number {
  const view = viewOf(cmap);
  const subtables = Array.from({ length: view.getUint16(2) }, (_, index) => ({
    platform: view.getUint16(4 + 8 * index),
    encoding: view.getUint16(6 + 8 * index),
    offset: view.getUint32(8 + 8 * index),
  }));
  const full = subtables.find((entry) => entry.platform === 3 && entry.encoding === 10);
  if (full && view.getUint16(full.offset) === 12) {
    const groups = view.getUint32(full.offset + 12);
    return (code) => {
      for (let group = 0; group < groups; group += 1) {
        const at = full.offset + 16 + 12 * group;
        const start = view.getUint32(at);
        if (code >= start && code <= view.getUint32(at + 4)) return view.getUint32(at + 8) + code - start;
      }
      return 0;
    };
  }
  const basic = subtables.find((entry) => entry.platform === 3 && entry.encoding === 1);
  if (!basic || view.getUint16(basic.offset) !== 4) return () => 0;
  const at = basic.offset;
  const segments = view.getUint16(at + 6) / 2;
  const ends = at + 14;
  const starts = ends + 2 * segments + 2;
  const deltas = starts + 2 * segments;
  const ranges = deltas + 2 * segments;
  return (code) => {
    for (let segment = 0; segment < segments; segment += 1) {
      if (code > view.getUint16(ends + 2 * segment)) continue;
      const start = view.getUint16(starts + 2 * segment);
      if (code < start) return 0;
      const delta = view.getUint16(deltas + 2 * segment);
      const range = view.getUint16(ranges + 2 * segment);
      if (range === 0) return (code + delta) & 0xffff;
      const glyph = view.getUint16(ranges + 2 * segment + range + 2 * (code - start));
      return glyph === 0 ? 0 : (glyph + delta) & 0xffff;
    }
    return 0;
  };
}

// The glyphs a composite glyph is made of.
export function componentsOf(glyph: Uint8Array): number[] {
  const view = viewOf(glyph);
  if (glyph.length < 10 || view.getInt16(0) >= 0) return [];
  const parts: number[] = [];
  let at = 10;
  for (;;) {
    const flags = view.getUint16(at);
    parts.push(view.getUint16(at + 2));
    at += 4 + (flags & 0x1 ? 4 : 2);
    if (flags & 0x8) at += 2;
    else if (flags & 0x40) at += 4;
    else if (flags & 0x80) at += 8;
    if (!(flags & 0x20)) return parts;
  }
}

function checksum(data: Uint8Array): number {
  let sum = 0;
  for (let at = 0; at < data.length; at += 4) {
    const word = ((data[at] ?? 0) << 24) | ((data[at + 1] ?? 0) << 16) | ((data[at + 2] ?? 0) << 8) | (data[at + 3] ?? 0);
    sum = (sum + (word >>> 0)) >>> 0;
  }
  return sum;
}

function writeFont(signature: Uint8Array, tables: readonly Table[]): Uint8Array {
  const padded = (length: number) => (length + 3) & ~3;
  const size = tables.reduce((total, table) => total + padded(table.data.length), 12 + 16 * tables.length);
  const font = new Uint8Array(size);
  const view = viewOf(font);
  font.set(signature.subarray(0, 4));
  const power = 2 ** Math.floor(Math.log2(tables.length));
  view.setUint16(4, tables.length);
  view.setUint16(6, power * 16);
  view.setUint16(8, Math.log2(power));
  view.setUint16(10, tables.length * 16 - power * 16);
  let offset = 12 + 16 * tables.length;
  tables.forEach((table, index) => {
    const entry = 12 + 16 * index;
    for (let at = 0; at < 4; at += 1) font[entry + at] = table.tag.charCodeAt(at);
    view.setUint32(entry + 4, checksum(table.data));
    view.setUint32(entry + 8, offset);
    view.setUint32(entry + 12, table.data.length);
    font.set(table.data, offset);
    offset += padded(table.data.length);
  });
  return font;
}

export interface FontGlyphs {
  tables: Map<string, Uint8Array>;
  glyphCount: number;
  longOffsets: boolean;
  // The glyph of a code point, 0 when the font has none.
  lookup: (code: number) => number;
  outline: (glyph: number) => Uint8Array;
}

// The glyphs of a TrueType font; null when it cannot be read or lacks a table they are
// read from.
export function readGlyphs(font: Uint8Array): FontGlyphs | null {
  let tables: Map<string, Uint8Array>;
  try {
    tables = readTables(font);
  } catch {
    return null;
  }
  const head = tables.get('head');
  const loca = tables.get('loca');
  const glyf = tables.get('glyf');
  const cmap = tables.get('cmap');
  const maxp = tables.get('maxp');
  if (!head || !loca || !glyf || !cmap || !maxp) return null;
  const longOffsets = viewOf(head).getInt16(50) === 1;
  const locaView = viewOf(loca);
  const offsetOf = (glyph: number) => (longOffsets ? locaView.getUint32(4 * glyph) : 2 * locaView.getUint16(2 * glyph));
  return {
    tables,
    glyphCount: viewOf(maxp).getUint16(4),
    longOffsets,
    lookup: glyphLookup(cmap),
    outline: (glyph) => glyf.subarray(offsetOf(glyph), offsetOf(glyph + 1)),
  };
}

export function subsetFont(font: Uint8Array, text: string): Uint8Array {
  const glyphs = readGlyphs(font);
  if (!glyphs) return font;
  const { tables, glyphCount, longOffsets, lookup, outline } = glyphs;
  const kept = new Set<number>([0]);
  const pending = Array.from(new Set(text + ' '), (char) => lookup(char.codePointAt(0) ?? 0));
  while (pending.length > 0) {
    const glyph = pending.pop()!;
    if (glyph >= glyphCount || kept.has(glyph)) continue;
    kept.add(glyph);
    pending.push(...componentsOf(outline(glyph)));
  }

  const parts: Uint8Array[] = [];
  const newLoca = new Uint8Array((glyphCount + 1) * (longOffsets ? 4 : 2));
  const newLocaView = viewOf(newLoca);
  let offset = 0;
  for (let glyph = 0; glyph <= glyphCount; glyph += 1) {
    if (longOffsets) newLocaView.setUint32(4 * glyph, offset);
    else newLocaView.setUint16(2 * glyph, offset / 2);
    if (glyph === glyphCount || !kept.has(glyph)) continue;
    const data = outline(glyph);
    parts.push(data);
    offset += data.length;
    if (data.length % 2 === 1) {
      parts.push(new Uint8Array(1));
      offset += 1;
    }
  }
  const newGlyf = new Uint8Array(offset);
  let at = 0;
  for (const part of parts) {
    newGlyf.set(part, at);
    at += part.length;
  }
  const rebuilt: Table[] = [];
  for (const [tag, data] of tables) {
    if (tag === 'GSUB') continue;
    rebuilt.push({ tag, data: tag === 'glyf' ? newGlyf : tag === 'loca' ? newLoca : data });
  }
  return writeFont(font, rebuilt.sort((a, b) => (a.tag < b.tag ? -1 : a.tag > b.tag ? 1 : 0)));
}
