import { useMemo } from 'react';
import { isFailing } from '../assessment/assessment';
import type { CatalogDocument } from '../catalog/catalogTypes';
import { useI18n } from '../i18n/useI18n';
import { useAppStore } from '../stores/appStore';
import { responsesFailureOf, rowInSession, useSessionStore } from '../stores/sessionStore';
import { useUiStore } from '../stores/uiStore';
import { ContextPanelView } from './context/ContextPanelView';
import type { LegalBasisItem } from './context/legalBasis';
import { useAnswerForms } from './context/useAnswerForms';

// The right-hand panel of the checklist: legal basis, evidence, finding notes and action plan
// of the active requirement, read from the shell's stores.
export default function ContextPanel() {
  const { pickLabel } = useI18n();
  const tab = useUiStore((s) => s.contextPanelTab);
  const setTab = useUiStore((s) => s.setContextPanelTab);
  const activeKey = useUiStore((s) => s.activeRequirementKey);
  const activeSessionId = useAppStore((s) => s.activeSessionId);
  const sessions = useAppStore((s) => s.sessions);
  const catalog = useAppStore((s) => s.catalog) as CatalogDocument | null;
  // Only the open session's row: undefined until its answers have loaded.
  const row = useSessionStore((s) => (activeKey === null ? undefined : rowInSession(s, activeSessionId, activeKey)));
  const loadFailure = useSessionStore((s) => responsesFailureOf(s, activeSessionId));

  const session = useMemo(
    () => (activeSessionId ? (sessions.find((s) => s.id === activeSessionId) ?? null) : null),
    [activeSessionId, sessions],
  );
  const item = useMemo(
    () => (activeKey && catalog ? (catalog.reports.find((report) => report.stableKey === activeKey) ?? null) : null),
    [activeKey, catalog],
  );
  const closed = session?.status === 'CLOSED';
  const title = item ? pickLabel(item.titleVi, item.titleEn) : '';
  const legalItem = useMemo<LegalBasisItem | null>(
    () =>
      item && { title, legalReferences: item.legalReferences, applicableTo: item.applicableTo, frequency: item.frequency },
    [item, title],
  );
  const forms = useAnswerForms(activeSessionId, activeKey, row, item?.riskCategory);

  return (
    <ContextPanelView
      tab={tab}
      onTab={setTab}
      activeKey={activeKey}
      item={item}
      title={title}
      legalItem={legalItem}
      failing={isFailing(row?.response)}
      editable={session !== null && !closed}
      closed={closed}
      forms={forms}
      loadFailure={loadFailure}
    />
  );
}
