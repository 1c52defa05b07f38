import { describe, expect, it } from 'vitest';
import type { EvidenceBundle, EvidenceRow, EvidenceSummaryItem } from '../../api/records';
import { attachPaths, firstPastedImage, refreshSummary } from './evidenceActions';
import { filesOutsideBundles } from './evidenceBundleFiles';
import { dropLandsIn, readFileDrop } from './fileDrop';

describe('attaching several paths', () => {
  it('goes one at a time in order, skipping a failure with its tag', async () => {
    const calls: string[] = [];
    const logged: unknown[][] = [];
    let running = 0;
    const rows = await attachPaths('r1', ['/a.pdf', '/b.pdf', '/c.png'], {
      attachEvidence: async (responseId, path) => {
        running += 1;
        expect(running).toBe(1);
        calls.push(`${responseId}:${path}`);
        await Promise.resolve();
        running -= 1;
        if (path === '/b.pdf') throw 'File không tồn tại.';
        return { id: path } as EvidenceRow;
      },
      log: (...data) => logged.push(data),
    });
    expect(calls).toEqual(['r1:/a.pdf', 'r1:/b.pdf', 'r1:/c.png']);
    expect(rows.map((r) => r.id)).toEqual(['/a.pdf', '/c.png']);
    expect(logged).toEqual([['[EvidenceDropZone] Attach failed:', 'File không tồn tại.']]);
  });
});

describe('summary reload', () => {
  const item: EvidenceSummaryItem = { stable_key: 'K', count: 2, has_pdf: true, has_image: false, type_tags: ['PDF'] };

  it('hands the store the items by stable key', async () => {
    let stored: unknown = null;
    await refreshSummary('s1', { sessionEvidenceSummary: async () => [item], setEvidenceSummary: (s) => (stored = s) });
    expect(stored).toEqual({ K: item });
  });

  it('leaves the store alone when the reload fails or there is no session', async () => {
    let calls = 0;
    const deps = { sessionEvidenceSummary: async () => Promise.reject('locked'), setEvidenceSummary: () => (calls += 1) };
    await refreshSummary('s1', deps);
    await refreshSummary(null, deps);
    expect(calls).toBe(0);
  });
});

describe('a paste', () => {
  it.each([
    [[{ type: 'text/plain' }, { type: 'image/png' }, { type: 'image/jpeg' }], 1],
    [[{ type: 'image/jpeg' }, { type: 'image/png' }], 0],
    [[{ type: 'text/html' }], -1],
    [[], -1],
  ])('of %j takes the item at %i', (items, index) => {
    expect(firstPastedImage(items)).toBe(index);
  });
});

describe('the shell drop event', () => {
  const event = (detail: unknown) => new CustomEvent('kestrova-file-drop', { detail });

  it.each([
    [{ paths: ['/a b/c.pdf'], x: 10, y: 20 }, { paths: ['/a b/c.pdf'], x: 10, y: 20 }],
    [{ paths: [], x: 0, y: 0 }, { paths: [], x: 0, y: 0 }],
    [{ paths: ['/a'], x: '1', y: 2 }, null],
    [{ paths: [1], x: 1, y: 2 }, null],
    [{ paths: '/a', x: 1, y: 2 }, null],
    [null, null],
  ])('with %j reads %j', (detail, drop) => {
    expect(readFileDrop(event(detail))).toEqual(drop);
  });

  it.each([
    [5, 5, true],
    [0, 0, true],
    [10, 20, true],
    [11, 5, false],
    [5, -1, false],
  ])('at %i,%i lands in the box: %s', (x, y, inside) => {
    expect(dropLandsIn({ paths: [], x, y }, { left: 0, top: 0, right: 10, bottom: 20 })).toBe(inside);
  });
});

describe('files outside bundles', () => {
  const files = ['a', 'b', 'c'].map((id) => ({ id }) as EvidenceRow);
  const bundle = (id: string, items: string[]) => ({ id, items: items.map((i) => ({ id: i })) }) as EvidenceBundle;

  it('are those no listed bundle holds', () => {
    expect(filesOutsideBundles(files, [bundle('A', ['a']), bundle('B', ['c'])]).map((f) => f.id)).toEqual(['b']);
  });

  it('come back when their bundle is gone', () => {
    expect(filesOutsideBundles(files, [bundle('B', ['c'])]).map((f) => f.id)).toEqual(['a', 'b']);
  });
});
