import { translate } from '../i18n/i18n';
import { createCatalogLoader, type LoadCatalog } from './catalogLoader';
import { createCatalogResources, type ResourceApi } from './catalogResources';
import { createCatalogSources } from './catalogSources';
import { loadFrameworkCatalog, type FrameworkCatalogApi } from './frameworkCatalog';
import type { FrameworkRegistry } from './frameworks';
import { createLibrarySeeding, type SeedingApi } from './librarySeeding';

export type PipelineApi = SeedingApi & ResourceApi & FrameworkCatalogApi;

export interface CatalogPipeline {
  loadFrameworks: () => Promise<FrameworkRegistry>;
  loadCatalog: LoadCatalog;
}

// The catalog files, the library bootstrap, the seeding steps and the cache, wired together.
export function createCatalogPipeline(
  fetchFn: typeof fetch,
  api: PipelineApi,
  log: Pick<Console, 'warn' | 'error'> = console,
): CatalogPipeline {
  const sources = createCatalogSources(fetchFn, translate);
  const resources = createCatalogResources(api, log);
  const loadCatalog = createCatalogLoader({
    seedOfficialLibraries: createLibrarySeeding(sources, api),
    ensureCatalogResources: resources.ensureCatalogResources,
    loadFrameworkCatalog: (frameworkId) => loadFrameworkCatalog(frameworkId, { ...sources, translate }, api),
    loadIndustryPacks: sources.loadIndustryPacks,
  });
  return { loadFrameworks: sources.loadFrameworks, loadCatalog };
}
