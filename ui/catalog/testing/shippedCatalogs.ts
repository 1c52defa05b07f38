import { createCatalogPipeline } from '../catalogPipeline';
import type { CatalogDocument } from '../catalogTypes';
import { noLibraryApi, shippedFetch } from './shippedFiles';

const pipeline = createCatalogPipeline(shippedFetch(), noLibraryApi);

// A shipped framework's catalog as the page loads it from its file.
export function loadShippedCatalog(frameworkId: string): Promise<CatalogDocument> {
  return pipeline.loadCatalog(frameworkId);
}
