import type { ChangelogItem, Company, Session } from '../api/records';
import type { FrameworkEntry } from '../catalog/frameworks';
import type { ShellCompany } from '../stores/shellTypes';

export interface StartSources {
  getCompany: () => Promise<Company | null>;
  listSessions: () => Promise<Session[]>;
  loadUiFrameworks: () => Promise<FrameworkEntry[]>;
  listPendingChangelog: () => Promise<ChangelogItem[]>;
}

export interface StartTargets {
  setCompany: (company: ShellCompany | null) => void;
  setSessions: (sessions: Session[]) => void;
  setFrameworks: (frameworks: FrameworkEntry[]) => void;
  setShowWelcome: (show: boolean) => void;
}

export function shellCompany(company: Company | null): ShellCompany | null {
  return company ? { name: company.name, phone: company.contact_phone ?? '' } : null;
}

// Fills the application store at start, one step after another; the first failure ends it and
// its reason is told, since the views then show defaults in place of the data they could not read.
export async function runStartSequence(
  sources: StartSources,
  targets: StartTargets,
  tellFailure: (reason: string) => void,
  log: (...data: unknown[]) => void = console.error,
): Promise<void> {
  try {
    targets.setCompany(shellCompany(await sources.getCompany()));
    targets.setSessions(await sources.listSessions());
    targets.setFrameworks(await sources.loadUiFrameworks());
    if ((await sources.listPendingChangelog()).length > 0) targets.setShowWelcome(true);
  } catch (error) {
    log('[WorkspaceApp] Init error:', error);
    tellFailure(error instanceof Error ? error.message : String(error));
  }
}
