import { commandApi } from '../../api/commandApi';
import { askYesNo } from '../../api/shellDialogs';
import type { HubDeps } from '../../assessment/hubActions';
import { loadCatalog } from '../../catalog/loadCatalog';
import { catalogForSession } from '../../catalog/sessionCatalog';
import { useAppStore } from '../../stores/appStore';
import { useSessionStore } from '../../stores/sessionStore';

// The hub's and the picker's actions wired to the page's core, catalogs and stores.
export function hubDeps(): HubDeps {
  return {
    api: commandApi,
    loadCatalog: (frameworkId) => loadCatalog(frameworkId),
    catalogForSession: (session) => catalogForSession(session),
    targets: useAppStore.getState(),
    resetSessionStore: useSessionStore.getState().reset,
    askYesNo,
    log: (...data) => console.error(...data),
    newId: () => crypto.randomUUID(),
  };
}
