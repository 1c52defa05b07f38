import { describe, expect, it } from 'vitest';
import { textTables } from '../i18n/texts';
import { translateIn, type TextValues } from '../i18n/translate';
import { createCatalogSources } from './catalogSources';
import { fallbackIndustryPacks } from './industryPacks';
import { shippedFetch, shippedFiles } from './testing/shippedFiles';

const t = (key: string, values?: TextValues) => translateIn(textTables, 'vi', key, values);

// Answers each request with the next reply; records the addresses asked for.
function scriptedFetch(replies: (() => Response)[], asked: string[] = []): typeof fetch {
  return (async (url: string) => {
    asked.push(url);
    const next = replies.shift();
    if (!next) throw new Error('no reply left');
    return next();
  }) as typeof fetch;
}
const json = (value: unknown) => () => new Response(JSON.stringify(value));
const status = (code: number) => () => new Response('', { status: code });

describe('loadFrameworks', () => {
  it('reads the registry under /catalog/ once, then keeps it', async () => {
    const asked: string[] = [];
    const sources = createCatalogSources(scriptedFetch([json({ frameworks: [] })], asked), t);
    const first = await sources.loadFrameworks();
    expect(await sources.loadFrameworks()).toBe(first);
    expect(asked).toEqual(['/catalog/assessment-frameworks.json']);
  });

  it('fails with the registry text, and asks again on the next call', async () => {
    const asked: string[] = [];
    const sources = createCatalogSources(scriptedFetch([status(404), json({ frameworks: [] })], asked), t);
    await expect(sources.loadFrameworks()).rejects.toThrow('Không tải được danh sách khung đánh giá');
    await expect(sources.loadFrameworks()).resolves.toEqual({ frameworks: [] });
    expect(asked).toHaveLength(2);
  });
});

describe('catalog files', () => {
  const sources = createCatalogSources(shippedFetch(), t);

  it('gives a file as its text, unparsed', async () => {
    const text = await sources.fetchCatalogText('labor-ethic-catalog.json');
    expect(JSON.parse(text)).toEqual(shippedFiles['labor-ethic-catalog.json']);
  });

  it.each([
    ['as text for seeding', () => sources.fetchCatalogText('missing.json'), 'Không tải catalog: missing.json'],
    ['as a catalog for loading', () => sources.fetchCatalogFile('missing.json'), 'Không tải được danh mục: missing.json'],
  ])('names a file that cannot be had %s', async (_case, read, message) => {
    await expect(read()).rejects.toThrow(message);
  });

  it('gives a catalog file normalised', async () => {
    const duplicated = { ...(shippedFiles['labor-ethic-catalog.json'] as { reports: unknown[] }) };
    duplicated.reports = [...duplicated.reports, duplicated.reports[0]];
    const catalog = await createCatalogSources(shippedFetch([], { 'x.json': duplicated }), t).fetchCatalogFile('x.json');
    expect(catalog.reports).toHaveLength(100);
    expect(catalog.version.reportCount).toBe(100);
  });
});

describe('loadIndustryPacks', () => {
  it('reads the pack list once', async () => {
    const asked: string[] = [];
    const sources = createCatalogSources(shippedFetch(asked), t);
    const first = await sources.loadIndustryPacks();
    expect(first).toEqual(shippedFiles['industry-packs.json']);
    expect(await sources.loadIndustryPacks()).toBe(first);
    expect(asked).toEqual(['/catalog/industry-packs.json']);
  });

  it.each([
    ['a failed response', status(404)],
    ['a text that is not JSON', () => new Response('{oops')],
    ['a document without packs', json({ version: '9' })],
    ['a fetch that throws', () => {
      throw new TypeError('network');
    }],
  ])('falls back to the built-in list for good after %s', async (_case, reply) => {
    const asked: string[] = [];
    const sources = createCatalogSources(scriptedFetch([reply], asked), t);
    expect(await sources.loadIndustryPacks()).toBe(fallbackIndustryPacks);
    expect(await sources.loadIndustryPacks()).toBe(fallbackIndustryPacks);
    expect(asked).toHaveLength(1);
  });
});
