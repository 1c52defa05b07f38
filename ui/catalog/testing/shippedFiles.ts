import registry from '../../catalog-data/assessment-frameworks.json';
import contractor from '../../catalog-data/construction-contractor-catalog.json';
import legal from '../../catalog-data/construction-legal-catalog.json';
import site from '../../catalog-data/construction-site-catalog.json';
import industryPacks from '../../catalog-data/industry-packs.json';
import labour from '../../catalog-data/labor-ethic-catalog.json';
import vnLaw from '../../catalog-data/report-catalog.json';
import zelAudit from '../../catalog-data/zel-audit-catalog.json';
import zelVnAudit from '../../catalog-data/zel-vn-audit-catalog.json';
import type { CatalogDocument } from '../catalogTypes';
import type { FrameworkRegistry } from '../frameworks';

// The shipped files under /catalog/, for tests that run the real pipeline on real content.
export const shippedFiles: Readonly<Record<string, unknown>> = {
  'assessment-frameworks.json': registry,
  'industry-packs.json': industryPacks,
  'report-catalog.json': vnLaw,
  'zel-vn-audit-catalog.json': zelVnAudit,
  'zel-audit-catalog.json': zelAudit,
  'labor-ethic-catalog.json': labour,
  'construction-legal-catalog.json': legal,
  'construction-site-catalog.json': site,
  'construction-contractor-catalog.json': contractor,
};

export const shippedRegistry = registry as FrameworkRegistry;

// The limit of a case that runs the pipeline over the shipped files: the first of a file parses and
// copies their megabytes. Up to a second on a quiet machine, many times that on a loaded one.
export const shippedFilesTimeoutMs = 20_000;

// A fresh copy of a shipped catalog file, by framework id.
export function shippedCatalog(frameworkId: string): CatalogDocument {
  const entry = shippedRegistry.frameworks.find((framework) => framework.id === frameworkId);
  if (!entry) throw new Error(`no shipped framework ${frameworkId}`);
  return structuredClone(shippedFiles[entry.catalogFile]) as CatalogDocument;
}

// Serves /catalog/<file> from the shipped files, 404 for any other address; records each address.
export function shippedFetch(
  asked: string[] = [],
  files: Readonly<Record<string, unknown>> = shippedFiles,
): typeof fetch {
  return (async (input: string | URL | Request) => {
    const url = String(input);
    asked.push(url);
    const name = url.replace(/^\/catalog\//, '');
    if (!url.startsWith('/catalog/') || !Object.prototype.hasOwnProperty.call(files, name)) {
      return new Response('', { status: 404 });
    }
    return new Response(JSON.stringify(files[name]));
  }) as typeof fetch;
}

// A core that has built no library yet and seeds without complaint.
export const noLibraryApi = {
  ensureOfficialLibrary: async () => ({}) as never,
  ensureFrameworkLibrary: async () => ({}) as never,
  ensureOfficialTemplates: async () => null,
  ensureZelAuditTemplateLinks: async () => null,
  ensureRequirementResources: async () => null,
  loadReportCatalog: async () => null,
  getLibraryForFramework: async () => null,
  loadLibraryCatalog: async () => {
    throw 'Không tìm thấy thư viện.';
  },
};
