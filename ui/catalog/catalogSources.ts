import { translate } from '../i18n/i18n';
import type { Translate } from '../i18n/translate';
import { parseCatalogText, type CatalogDocument } from './catalogTypes';
import { normaliseCatalog } from './catalogNormalise';
import type { FrameworkRegistry } from './frameworks';
import { fallbackIndustryPacks, type IndustryPackList } from './industryPacks';

export interface CatalogSources {
  loadFrameworks: () => Promise<FrameworkRegistry>;
  fetchCatalogText: (fileName: string) => Promise<string>;
  fetchCatalogFile: (fileName: string) => Promise<CatalogDocument>;
  loadIndustryPacks: () => Promise<IndustryPackList>;
}

// The files under /catalog/. The registry is kept after its first success and asked for
// again after a failure; the pack list is read once, falling back to the built-in list.
export function createCatalogSources(fetchFn: typeof fetch, t: Translate = translate): CatalogSources {
  let registry: FrameworkRegistry | null = null;
  let industryPacks: Promise<IndustryPackList> | null = null;

  async function loadFrameworks(): Promise<FrameworkRegistry> {
    if (registry) return registry;
    const response = await fetchFn('/catalog/assessment-frameworks.json');
    if (!response.ok) throw new Error('Không tải được danh sách khung đánh giá');
    registry = (await response.json()) as FrameworkRegistry;
    return registry;
  }

  async function fetchCatalogText(fileName: string): Promise<string> {
    const response = await fetchFn(`/catalog/${fileName}`);
    if (!response.ok) throw new Error(`Không tải catalog: ${fileName}`);
    return response.text();
  }

  async function fetchCatalogFile(fileName: string): Promise<CatalogDocument> {
    const response = await fetchFn(`/catalog/${fileName}`);
    if (!response.ok) throw new Error(t('catalog.loadError', { file: fileName }));
    return normaliseCatalog(parseCatalogText(await response.text()));
  }

  function loadIndustryPacks(): Promise<IndustryPackList> {
    industryPacks ??= readIndustryPacks(fetchFn);
    return industryPacks;
  }

  return { loadFrameworks, fetchCatalogText, fetchCatalogFile, loadIndustryPacks };
}

async function readIndustryPacks(fetchFn: typeof fetch): Promise<IndustryPackList> {
  try {
    const response = await fetchFn('/catalog/industry-packs.json');
    if (!response.ok) return fallbackIndustryPacks;
    const list = (await response.json()) as IndustryPackList | null;
    return Array.isArray(list?.packs) ? list : fallbackIndustryPacks;
  } catch {
    return fallbackIndustryPacks;
  }
}
