import type { ShellCatalog } from '../stores/shellTypes';

// A framework's finished catalog. The loading pipeline (library bootstrap, merge, weighting)
// is not in the program yet, so the load fails and its callers take their failure path.
export function loadCatalog(frameworkId = 'VN_LAW', packId = 'GENERAL'): Promise<ShellCatalog> {
  return Promise.reject(new Error(`Catalog loading is not available yet (${frameworkId}:${packId})`));
}
