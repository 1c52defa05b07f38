import { describe, expect, it, vi } from 'vitest';
import { createCatalogPipeline, type PipelineApi } from './catalogPipeline';
import type { CatalogDocument, CatalogItem } from './catalogTypes';
import { asLibraryDocument } from './testing/libraryDocument';
import { failingOnce, mockCore, seedingCalls } from './testing/mockCore';
import { shippedCatalog, shippedFetch, shippedFiles, shippedFilesTimeoutMs, shippedRegistry } from './testing/shippedFiles';

const quietLog = () => ({ warn: vi.fn(), error: vi.fn() });

function start(overrides: Parameters<typeof mockCore>[0] = {}, fetchFn: typeof fetch = shippedFetch()) {
  const core = mockCore(overrides);
  const log = quietLog();
  return { ...core, log, pipeline: createCatalogPipeline(fetchFn, core.api, log) };
}

// A fetch of the shipped files whose first request for one address fails.
function failingFirst(address: string): typeof fetch {
  const shipped = shippedFetch();
  let failed = false;
  return (async (input: string) => {
    if (input === address && !failed) {
      failed = true;
      return new Response('', { status: 500 });
    }
    return shipped(input);
  }) as typeof fetch;
}

describe('the library bootstrap', { timeout: shippedFilesTimeoutMs }, () => {
  it('has the core build each seeded framework from its file, in registry order, before anything else', async () => {
    const { pipeline, calls, catalogTexts } = start();
    await pipeline.loadCatalog('LABOR_ETHIC');
    expect(calls.slice(0, 6)).toEqual(seedingCalls);
    for (const entry of shippedRegistry.frameworks.filter((f) => f.id !== 'ZEL_AUDIT')) {
      expect(JSON.parse(catalogTexts.get(entry.id)!)).toEqual(shippedFiles[entry.catalogFile]);
    }
  });

  it.each([
    ['VN_LAW', ['ensureOfficialTemplates', 'getLibraryForFramework VN_LAW', 'loadReportCatalog']],
    ['ZEL_VN_AUDIT', ['ensureZelAuditTemplateLinks', 'ensureRequirementResources', 'getLibraryForFramework ZEL_VN_AUDIT']],
    ['ZEL_AUDIT', ['ensureZelAuditTemplateLinks', 'ensureRequirementResources', 'getLibraryForFramework ZEL_AUDIT']],
    ['LABOR_ETHIC', ['ensureRequirementResources', 'getLibraryForFramework LABOR_ETHIC']],
    ['CONSTRUCTION_LEGAL', ['ensureRequirementResources', 'getLibraryForFramework CONSTRUCTION_LEGAL']],
    ['CONSTRUCTION_SITE', ['ensureRequirementResources', 'getLibraryForFramework CONSTRUCTION_SITE']],
    ['CONSTRUCTION_CONTRACTOR', ['getLibraryForFramework CONSTRUCTION_CONTRACTOR']],
  ])('then seeds what %s needs and asks for its library', async (frameworkId, after) => {
    const { pipeline, calls } = start();
    await pipeline.loadCatalog(frameworkId);
    expect(calls).toEqual([...seedingCalls, ...after]);
  });

  it('runs once: later loads send no seeding command, and a loaded catalog sends none at all', async () => {
    const { pipeline, calls } = start();
    const first = await pipeline.loadCatalog('ZEL_VN_AUDIT');
    calls.length = 0;
    await pipeline.loadCatalog('CONSTRUCTION_SITE');
    expect(calls).toEqual(['ensureRequirementResources', 'getLibraryForFramework CONSTRUCTION_SITE']);
    calls.length = 0;
    expect(await pipeline.loadCatalog('ZEL_VN_AUDIT')).toBe(first);
    expect(calls).toEqual([]);
  });

  it('is shared by the loads in flight', async () => {
    const { pipeline, calls } = start();
    await Promise.all([pipeline.loadCatalog('LABOR_ETHIC'), pipeline.loadCatalog('CONSTRUCTION_SITE'), pipeline.loadCatalog()]);
    expect(calls.filter((call) => call.startsWith('ensureFramework') || call === 'ensureOfficialLibrary')).toEqual(seedingCalls);
  });

  it.each([
    ['the registry', {}, '/catalog/assessment-frameworks.json', 'Không tải được danh sách khung đánh giá', 0],
    ['a catalog file', {}, '/catalog/construction-legal-catalog.json', 'Không tải catalog: construction-legal-catalog.json', 2],
    ['a command', { ensureOfficialLibrary: failingOnce('database is locked', {}) }, null, 'database is locked', 5],
  ])('that failed on %s is forgotten, so the next load runs it again from the start', async (_case, overrides, address, message, sent) => {
    const { pipeline, calls } = start(overrides, address ? failingFirst(address) : shippedFetch());
    const failure = pipeline.loadCatalog('LABOR_ETHIC');
    await expect(failure).rejects.toSatisfy((e: unknown) => String(e).includes(message));
    expect(calls).toEqual(seedingCalls.slice(0, sent));
    calls.length = 0;
    await expect(pipeline.loadCatalog('LABOR_ETHIC')).resolves.toMatchObject({ version: { reportCount: 100 } });
    expect(calls.slice(0, 6)).toEqual(seedingCalls);
  });
});

describe('the seeding steps of a load', { timeout: shippedFilesTimeoutMs }, () => {
  it('asks for the official templates until one call succeeded; their failure fails the VN_LAW load', async () => {
    const { pipeline, calls, log } = start({ ensureOfficialTemplates: failingOnce('templates folder is read-only', null) });
    await expect(pipeline.loadCatalog('VN_LAW')).rejects.toBe('templates folder is read-only');
    expect(log.warn).toHaveBeenCalledWith(expect.stringContaining('ensureOfficialTemplates'), 'templates folder is read-only');
    await expect(pipeline.loadCatalog('VN_LAW')).resolves.toMatchObject({ version: { reportCount: 90 } });
    await pipeline.loadCatalog('VN_LAW', 'FOOD');
    expect(calls.filter((call) => call === 'ensureOfficialTemplates')).toHaveLength(2);
  });

  it('only logs a failing link or resource step, and runs the next step all the same', async () => {
    const { pipeline, calls, log } = start({
      ensureZelAuditTemplateLinks: async () => {
        throw 'no ZEL_AUDIT library';
      },
      ensureRequirementResources: async () => {
        throw 'resources failed';
      },
    });
    await expect(pipeline.loadCatalog('ZEL_VN_AUDIT')).resolves.toMatchObject({ version: { reportCount: 238 } });
    expect(calls).toContain('ensureRequirementResources');
    expect(log.error.mock.calls.map((call) => call[1])).toEqual(['no ZEL_AUDIT library', 'resources failed']);
  });
});

describe('where a catalog comes from', { timeout: shippedFilesTimeoutMs }, () => {
  const withLibrary = (frameworkId: string, document: () => Promise<string>, more: Partial<PipelineApi> = {}) =>
    start({ getLibraryForFramework: async () => `lib-${frameworkId}`, loadLibraryCatalog: document, ...more });

  it("takes the official library's items, dressed with the file's header, categories and file-only members", async () => {
    const file = shippedCatalog('ZEL_VN_AUDIT');
    const library = asLibraryDocument(file);
    library.reports = library.reports.slice(0, 3).reverse();
    library.reports[0].titleVi = 'Đã sửa trong thư viện';
    const { pipeline, calls } = withLibrary('ZEL_VN_AUDIT', async () => JSON.stringify(library));
    const catalog = await pipeline.loadCatalog('ZEL_VN_AUDIT');
    expect(calls.at(-1)).toBe('loadLibraryCatalog lib-ZEL_VN_AUDIT');
    expect(catalog.reports.map((r) => [r.stableKey, r.titleVi, r.titleEn, r.part])).toEqual(
      [file.reports[2], file.reports[1], file.reports[0]].map((r, i) => [r.stableKey, i === 0 ? 'Đã sửa trong thư viện' : r.titleVi, r.titleEn, r.part]),
    );
    expect(catalog.catalog).toMatchObject({ code: file.catalog.code, frameworkId: 'ZEL_VN_AUDIT', parts: [{ id: 'LEGAL' }] });
    expect(catalog.categories.map((c) => c.code)).toEqual(['LEGAL-ATLD']);
    expect(catalog.version).toMatchObject({ versionLabel: file.version.versionLabel, reportCount: 3 });
    expect(catalog.reports.every((r) => typeof r.weight === 'number' && typeof r.riskCategory === 'string')).toBe(true);
  });

  // The core lists a library's items by their number, which starts again in every category.
  const inStoredOrder = (document: CatalogDocument): CatalogDocument => ({
    ...document,
    reports: [...document.reports].sort((a, b) => Number(a.sequenceNo ?? 0) - Number(b.sequenceNo ?? 0)),
  });

  it.each(['LABOR_ETHIC', 'ZEL_VN_AUDIT', 'VN_LAW', 'CONSTRUCTION_SITE'])(
    "gives the %s library's items grouped by category, in the category list's order, each group in stored order",
    async (frameworkId) => {
      const library = inStoredOrder(asLibraryDocument(shippedCatalog(frameworkId)));
      const catalog = await withLibrary(frameworkId, async () => JSON.stringify(library)).pipeline.loadCatalog(frameworkId);
      const listed = catalog.categories.map((category) => category.code);
      const runs = catalog.reports.map((r) => r.categoryCode).filter((code, i, all) => code !== all[i - 1]);
      expect(runs).toEqual(listed.filter((code) => runs.includes(code)));
      const keysOf = (reports: CatalogItem[], code: string) =>
        reports.filter((r) => r.categoryCode === code).map((r) => r.stableKey);
      for (const code of runs) expect(keysOf(catalog.reports, code)).toEqual(keysOf(library.reports, code));
      expect(catalog.reports.map((r) => r.sequenceNo)).toEqual(
        runs.flatMap((code) => library.reports.filter((r) => r.categoryCode === code).map((r) => r.sequenceNo)),
      );
    },
  );

  it.each([
    ['a library without items', async () => JSON.stringify({ ...asLibraryDocument(shippedCatalog('LABOR_ETHIC')), reports: [] })],
    ['a library catalog that fails', async () => {
      throw 'Không tìm thấy thư viện.';
    }],
    ['a library catalog that is not JSON', async () => '{oops'],
    ['a library catalog without items list', async () => '{"catalog":{}}'],
  ])('falls back to the file for %s', async (_case, document) => {
    const catalog = await withLibrary('LABOR_ETHIC', document).pipeline.loadCatalog('LABOR_ETHIC');
    expect(catalog.reports.map((r) => r.stableKey)).toEqual(shippedCatalog('LABOR_ETHIC').reports.map((r) => r.stableKey));
    expect(catalog.catalog.code).toBe('VN-LABOR-ETHIC-2026');
  });

  it('fails when the core cannot say which library serves the framework', async () => {
    const { pipeline } = start({ getLibraryForFramework: async () => {
      throw 'Framework không hỗ trợ: LABOR_ETHIC';
    } });
    await expect(pipeline.loadCatalog('LABOR_ETHIC')).rejects.toBe('Framework không hỗ trợ: LABOR_ETHIC');
  });

  // ZEL_AUDIT is not seeded, so its file is read by the load alone.
  const withoutZelAuditFile = () => {
    const { 'zel-audit-catalog.json': _gone, ...files } = shippedFiles;
    return shippedFetch([], files);
  };

  it('stands on the library alone when the file cannot be had', async () => {
    const library = asLibraryDocument(shippedCatalog('ZEL_AUDIT'));
    const core = mockCore({ getLibraryForFramework: async () => 'lib-1', loadLibraryCatalog: async () => JSON.stringify(library) });
    const catalog = await createCatalogPipeline(withoutZelAuditFile(), core.api, quietLog()).loadCatalog('ZEL_AUDIT');
    expect(catalog.catalog).toMatchObject({ code: 'VN-COMPLIANCE-LIB', frameworkId: 'ZEL_AUDIT' });
    expect(catalog.reports).toHaveLength(148);
    expect(catalog.reports[0]).not.toHaveProperty('assessmentMode');
  });

  it('names the catalog file that cannot be had', async () => {
    const { pipeline } = start({}, withoutZelAuditFile());
    await expect(pipeline.loadCatalog('ZEL_AUDIT')).rejects.toThrow('Không tải được danh mục: zel-audit-catalog.json');
  });

  it.each([
    ['a library', async () => 'lib-1', 'Thư viện riêng'],
    ['no library', async () => null, null],
  ])('of a framework the registry lacks, with %s', async (_case, libraryFor, name) => {
    const library = asLibraryDocument(shippedCatalog('LABOR_ETHIC'), 'Thư viện riêng');
    const { pipeline } = start({ getLibraryForFramework: libraryFor, loadLibraryCatalog: async () => JSON.stringify(library) });
    const load = pipeline.loadCatalog('NOT_IN_REGISTRY');
    if (name) await expect(load).resolves.toMatchObject({ catalog: { nameVi: name, frameworkId: 'NOT_IN_REGISTRY' } });
    else await expect(load).rejects.toThrow('Khung đánh giá không tồn tại: NOT_IN_REGISTRY');
  });
});

describe('the VN_LAW catalog', { timeout: shippedFilesTimeoutMs }, () => {
  const packCopy = { ...shippedCatalog('VN_LAW'), reports: shippedCatalog('VN_LAW').reports.slice(0, 2) };

  it.each([
    ['a pack copy', async () => JSON.stringify(packCopy), 2],
    ['no pack copy', async () => null, 90],
    ['an empty pack copy', async () => '', 90],
    ['a failing pack copy', async () => {
      throw 'Không đọc được catalog';
    }, 90],
    ['a pack copy that is not JSON', async () => 'nope', 90],
  ])('without a library comes from %s or the shipped file', async (_case, loadReportCatalog, count) => {
    const catalog = await start({ loadReportCatalog }).pipeline.loadCatalog();
    expect(catalog.reports).toHaveLength(count);
    expect(catalog.catalog.frameworkId).toBe('VN_LAW');
  });

  it.each(['GENERAL', 'FOOD', 'COLDCHAIN', 'NOT_A_PACK'])('keeps every item for the pack %s, each tagged GENERAL', async (packId) => {
    const catalog = await start().pipeline.loadCatalog('VN_LAW', packId);
    expect(catalog.reports).toHaveLength(90);
    expect(catalog.version.reportCount).toBe(90);
    expect(catalog.reports.every((r) => r.industryTags?.[0] === 'GENERAL')).toBe(true);
  });

  it('derives the industry tags afresh from titles, references and categories', async () => {
    const catalog = await start().pipeline.loadCatalog('VN_LAW');
    expect(catalog.reports.filter((r) => r.categoryCode === 'ENV').every((r) => r.industryTags?.includes('FOOD'))).toBe(true);
    expect(catalog.reports.filter((r) => r.categoryCode === 'ATLD').some((r) => r.industryTags?.length === 1)).toBe(true);
  });

  it('keeps exactly the listed items of a pack with its own key list', async () => {
    const keys = shippedCatalog('VN_LAW').reports.slice(3, 5).map((r) => r.stableKey);
    const packs = { version: '3', packs: [{ id: 'LISTED', nameVi: 'Theo danh sách', stableKeys: keys }] };
    const { pipeline } = start({}, shippedFetch([], { ...shippedFiles, 'industry-packs.json': packs }));
    expect((await pipeline.loadCatalog('VN_LAW', 'LISTED')).reports.map((r) => r.stableKey)).toEqual(keys);
    expect((await pipeline.loadCatalog('VN_LAW')).reports).toHaveLength(90);
  });

  it('is the only catalog the pack narrows', async () => {
    const catalog = await start().pipeline.loadCatalog('CONSTRUCTION_SITE', 'FOOD');
    expect(catalog.reports).toHaveLength(590);
    expect(catalog.reports[0].industryTags).toEqual(['CONSTRUCTION', 'GENERAL']);
  });
});
