import { existsSync, readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { componentsOf, readGlyphs, subsetFont } from './fontSubset';

// The files the build ships as the report font.
const robotoDir = '/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF';
const files = ['Roboto-Regular.ttf', 'Roboto-Bold.ttf'].map((name) => `${robotoDir}/${name}`);

// A glyph's outline as stored; the subset may pad it with a zero byte.
const glyphOf = (font, char) => {
  const glyphs = readGlyphs(font);
  return glyphs.outline(glyphs.lookup(char.codePointAt(0)));
};

describe.skipIf(!files.every(existsSync)).each(files)('subsetFont of %s', (file) => {
  const font = new Uint8Array(readFileSync(file));
  const text = 'Không đạt/Một phần: 159 (67%)';
  const subset = subsetFont(font, text);

  it('keeps the outlines of the text and of the parts of its composite glyphs', () => {
    for (const char of new Set(text.replace(/\s/g, ''))) {
      const whole = glyphOf(font, char);
      expect(glyphOf(subset, char).subarray(0, whole.length), char).toEqual(whole);
      expect(glyphOf(subset, char).length, char).toBeGreaterThan(0);
    }
    const glyphs = readGlyphs(subset);
    const composite = glyphOf(font, 'ộ');
    // A composite glyph has a negative contour count; its parts must be there too.
    expect(new DataView(composite.buffer, composite.byteOffset).getInt16(0)).toBeLessThan(0);
    const parts = componentsOf(composite);
    expect(parts.length).toBeGreaterThan(1);
    for (const part of parts) expect(glyphs.outline(part).length).toBeGreaterThan(0);
  });

  it('empties the other glyphs but keeps their ids and the glyph count', () => {
    const before = readGlyphs(font);
    const after = readGlyphs(subset);
    expect(after.glyphCount).toBe(before.glyphCount);
    expect(after.lookup('Z'.codePointAt(0))).toBe(before.lookup('Z'.codePointAt(0)));
    expect(glyphOf(subset, 'Z')).toHaveLength(0);
    expect(glyphOf(subset, 'ж')).toHaveLength(0);
    expect(after.tables.has('GSUB')).toBe(false);
    expect(subset.length).toBeLessThan(font.length / 2);
  });
});
