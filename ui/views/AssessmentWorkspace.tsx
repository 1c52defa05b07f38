import { useCallback, useEffect, useMemo, useState } from 'react';
import { commandApi } from '../api/commandApi';
import { askYesNo } from '../api/shellDialogs';
import { answerSaveQueue, shownRow, storeRow } from '../assessment/answerSaves';
import { categoryItems, defaultPosition, searchAndFilter } from '../assessment/checklist';
import { loadSessionData, repairFromWorkspace, saveAnswer, switchToPartner } from '../assessment/workspaceActions';
import { partnerInBundle } from '../catalog/constructionPairing';
import { needsLegacyRepair } from '../catalog/legacyFullRepair';
import { catalogForSession } from '../catalog/sessionCatalog';
import { Workspace } from '../components/WorkspaceTemplates';
import { useI18n } from '../i18n/useI18n';
import { useAppStore } from '../stores/appStore';
import { responsesFailureOf, useSessionStore } from '../stores/sessionStore';
import type { ContextPanelTab } from '../stores/shellTypes';
import { useUiStore } from '../stores/uiStore';
import { AnswersLoading } from './assessment/AnswersLoading';
import { ChecklistList } from './assessment/ChecklistList';
import { ChecklistToolbar } from './assessment/ChecklistToolbar';
import { LegacyRepairBanner } from './assessment/LegacyRepairBanner';
import { useChecklistSession } from './assessment/useChecklistSession';
import { WorkspaceHeader } from './assessment/WorkspaceHeader';
import './assessment/AssessmentWorkspace.css';

const log = (...data: unknown[]) => console.error(...data);

function switchDeps() {
  const app = useAppStore.getState();
  return {
    catalogForSession: (session: Parameters<typeof catalogForSession>[0]) => catalogForSession(session),
    resetSessionStore: useSessionStore.getState().reset,
    targets: app,
    log,
  };
}

// The checklist of the active session: answers, search, filters and the pair's switch.
export default function AssessmentWorkspace() {
  const { t, pickLabel } = useI18n();
  const { activeSessionId, sessions, session, catalog, context, answers, loaded } = useChecklistSession();
  const evidenceCounts = useSessionStore((s) => s.evidenceCounts);
  const activePartId = useSessionStore((s) => s.activePartId);
  const activeCategoryCode = useSessionStore((s) => s.activeCategoryCode);
  const searchQuery = useSessionStore((s) => s.searchQuery);
  const filterMode = useSessionStore((s) => s.filterMode);
  const loadFailure = useSessionStore((s) => responsesFailureOf(s, activeSessionId));
  const [repairing, setRepairing] = useState(false);

  useEffect(() => {
    if (!activeSessionId) return;
    let current = true;
    loadSessionData(commandApi, activeSessionId).then(
      ({ responses, summary }) => {
        if (!current) return;
        const store = useSessionStore.getState();
        store.setResponses(activeSessionId, responses);
        store.setEvidenceSummary(summary);
      },
      (error) => {
        log('[AssessmentWorkspace] Load session data failed:', error);
        if (current) useSessionStore.getState().setResponsesFailure(activeSessionId, String(error));
      },
    );
    return () => {
      current = false;
    };
  }, [activeSessionId]);

  useEffect(() => {
    if (!catalog) return;
    const position = defaultPosition(catalog, activePartId, activeCategoryCode);
    const store = useSessionStore.getState();
    if (position.partId !== activePartId) store.setActivePartId(position.partId);
    if (position.categoryCode !== activeCategoryCode) store.setActiveCategoryCode(position.categoryCode);
  }, [catalog, activePartId, activeCategoryCode]);

  const scoped = useMemo(
    () => (catalog && session ? categoryItems(catalog, activeCategoryCode, context) : []),
    [catalog, session, activeCategoryCode, context],
  );
  const items = useMemo(
    () =>
      searchAndFilter(scoped, {
        query: searchQuery,
        mode: filterMode,
        answers,
        evidenceCounts,
        label: (item) => pickLabel(item.titleVi, item.titleEn),
      }),
    [scoped, searchQuery, filterMode, answers, evidenceCounts, pickLabel],
  );
  const partner = useMemo(() => (session ? partnerInBundle(session, sessions) : null), [session, sessions]);
  const legacy = useMemo(() => (session ? needsLegacyRepair(session, sessions) : false), [session, sessions]);

  const onSelect = useCallback((stableKey: string) => useUiStore.getState().setActiveRequirement(stableKey), []);
  const onContext = useCallback((stableKey: string, tab: ContextPanelTab) => {
    const ui = useUiStore.getState();
    ui.setActiveRequirement(stableKey);
    ui.openContextPanel(tab);
  }, []);
  const onAnswer = useCallback(
    (stableKey: string, value: string) => {
      if (!activeSessionId || !loaded) return;
      void saveAnswer(activeSessionId, stableKey, value, { api: commandApi, queue: answerSaveQueue, shown: shownRow, storeRow, log });
    },
    [activeSessionId, loaded],
  );

  if (!catalog || !session) {
    return (
      <Workspace kind="assessment">
        <p className="checklist-empty">{t('checklist.noSession')}</p>
      </Workspace>
    );
  }

  const repair = () =>
    void repairFromWorkspace(
      session,
      sessions,
      t('construction.repairConfirm'),
      { ...switchDeps(), api: commandApi, askYesNo },
      () => setRepairing(true),
    ).finally(() => setRepairing(false));

  return (
    <Workspace
      kind="assessment"
      className="assessment-workspace"
      header={
        <WorkspaceHeader
          session={session}
          context={context}
          partner={partner}
          onSwitch={() => partner && void switchToPartner(partner, switchDeps())}
          onReview={() => useAppStore.getState().setView('assessment-review')}
        />
      }
    >
      {legacy && <LegacyRepairBanner busy={repairing} onRepair={repair} />}
      <ChecklistToolbar shown={items.length} total={scoped.length} />
      {loaded ? (
        <ChecklistList
          resetKey={`${activeSessionId}:${activeCategoryCode}`}
          items={items}
          answers={answers}
          evidenceCounts={evidenceCounts}
          onSelect={onSelect}
          onAnswer={onAnswer}
          onContext={onContext}
        />
      ) : (
        <AnswersLoading failure={loadFailure} className="checklist-empty" />
      )}
    </Workspace>
  );
}
