import type { CommandApi } from '../api/commandApi';
import type { EvidenceSummaryItem, ResponseRow, Session } from '../api/records';
import type { ShellCatalog } from '../catalog/catalogTypes';
import { frameworkIds } from '../catalog/frameworkIds';
import { repairLegacyFull } from '../catalog/legacyFullRepair';
import { draftId } from '../stores/answerDraftStore';
import { summaryByKey } from '../stores/sessionStore';
import type { OpenTargets } from './hubActions';
import { itemRowSource, type ItemSaveQueue, type ShownRow } from './itemSaveQueue';

type SessionData = { responses: ResponseRow[]; summary: Record<string, EvidenceSummaryItem> };

// The answers and the evidence summary of a session, fetched side by side.
export async function loadSessionData(
  api: Pick<CommandApi, 'listResponses' | 'sessionEvidenceSummary'>,
  sessionId: string,
): Promise<SessionData> {
  const [responses, summary] = await Promise.all([api.listResponses(sessionId), api.sessionEvidenceSummary(sessionId)]);
  return { responses, summary: summaryByKey(summary) };
}

export interface AnswerDeps {
  api: Pick<CommandApi, 'saveResponse' | 'listResponses'>;
  queue: ItemSaveQueue;
  shown: ShownRow;
  storeRow: (row: ResponseRow) => void;
  log: (...data: unknown[]) => void;
}

// Saves the value in its turn among the item's saves, with the notes they left (the view's when
// none is queued: one command a click); the returned row replaces the key's row.
export async function saveAnswer(sessionId: string, stableKey: string, value: string, deps: AnswerDeps) {
  try {
    const source = itemRowSource(deps.api, deps.shown, sessionId, stableKey);
    const row = await deps.queue.answer(draftId(sessionId, stableKey), value, source, (answer, notes) =>
      deps.api.saveResponse(sessionId, stableKey, answer, notes),
    );
    deps.storeRow(row);
  } catch (error) {
    deps.log('[AssessmentWorkspace] Save response failed:', error);
  }
}

export interface SwitchDeps {
  catalogForSession: (session: Session) => Promise<ShellCatalog>;
  resetSessionStore: () => void;
  targets: Omit<OpenTargets, 'setView'>;
  log: (...data: unknown[]) => void;
}

// Opens the other half of a LEGAL/SITE pair with its own catalog.
export async function switchToPartner(partner: Session, deps: SwitchDeps): Promise<void> {
  try {
    deps.resetSessionStore();
    const catalog = await deps.catalogForSession(partner);
    deps.targets.setActiveFramework(partner.framework_id ?? null);
    deps.targets.setActiveSession(partner.id);
    deps.targets.setCatalog(catalog);
  } catch (error) {
    deps.log('[AssessmentWorkspace] Pair switch failed:', error);
  }
}

export interface RepairDeps extends SwitchDeps {
  api: Pick<CommandApi, 'createSession' | 'updateSessionContext' | 'listSessions'>;
  askYesNo: (question: string) => Promise<boolean>;
  newId?: () => string;
}

// After a yes: the legacy FULL site session gets its LEGAL half, which opens.
export async function repairFromWorkspace(
  session: Session,
  sessions: readonly Session[],
  question: string,
  deps: RepairDeps,
  onConfirmed: () => void,
): Promise<void> {
  if (!(await deps.askYesNo(question))) return;
  onConfirmed();
  try {
    const { legalSession } = await repairLegacyFull(session, sessions, deps.api, deps.newId);
    deps.targets.setSessions(await deps.api.listSessions());
    deps.resetSessionStore();
    const catalog = await deps.catalogForSession(legalSession);
    deps.targets.setActiveFramework(frameworkIds.constructionLegal);
    deps.targets.setActiveSession(legalSession.id);
    deps.targets.setCatalog(catalog);
  } catch (error) {
    deps.log('[AssessmentWorkspace] Legacy FULL repair failed:', error);
  }
}
