import { commandApi } from '../api/commandApi';
import { createCatalogPipeline } from './catalogPipeline';
import { uiFrameworks, type FrameworkEntry } from './frameworks';

// The page's one pipeline: its registry, bootstrap, template step and cache live as long as the page.
const pipeline = createCatalogPipeline((input, init) => fetch(input, init), commandApi);

export const { loadFrameworks, loadCatalog } = pipeline;

export async function loadUiFrameworks(): Promise<FrameworkEntry[]> {
  return uiFrameworks(await loadFrameworks());
}
