import { useCallback, useEffect, useState } from 'react';
import { commandApi } from '../api/commandApi';
import type { Company, Session } from '../api/records';
import { catalogForSession } from '../catalog/sessionCatalog';
import { ReportTemplate, Workspace } from '../components/WorkspaceTemplates';
import { useI18n } from '../i18n/useI18n';
import { reportIndustryPack } from '../reports/data/reportContext';
import { preparePdfWriter } from '../reports/pdf/pdfReport';
import type { ReportCatalog } from '../reports/reportTypes';
import { useAppStore } from '../stores/appStore';
import { ExportPanel } from './reports/ExportPanel';
import { latestOpenSession, sessionsNewestFirst } from './reports/sessionChoice';
import { WorkspacePageHeader } from './WorkspacePageHeader';
import './reports/ReportsView.css';

// The reports screen: pick a session, save its reports, pack or restore it.
export default function ReportsView() {
  const { t } = useI18n();
  const sessions = useAppStore((s) => s.sessions);
  const activeSessionId = useAppStore((s) => s.activeSessionId);
  const storeCatalog = useAppStore((s) => s.catalog);
  const [company, setCompany] = useState<Company | null>(null);
  const [opening, setOpening] = useState(true);
  const [catalog, setCatalog] = useState<ReportCatalog | null>(null);
  // The session whose catalog load ended last, loaded or not; null while one is under way.
  const [catalogSettledFor, setCatalogSettledFor] = useState<string | null>(null);

  // The PDF writer and its fonts load while the user looks at the form; a failure shows at the build.
  useEffect(() => {
    preparePdfWriter().catch(() => {});
  }, []);

  useEffect(() => {
    let current = true;
    commandApi
      .getCompany()
      .then(
        (reply) => current && setCompany(reply),
        (error: unknown) => console.error('[ReportsView] Init error:', error),
      )
      .finally(() => current && setOpening(false));
    return () => {
      current = false;
    };
  }, []);

  useEffect(() => {
    if (activeSessionId !== null || sessions.length === 0) return;
    const chosen = latestOpenSession(sessions);
    if (chosen) useAppStore.getState().setActiveSession(chosen.id);
  }, [activeSessionId, sessions]);

  const session = sessions.find((s) => s.id === activeSessionId) ?? null;

  useEffect(() => {
    if (opening) return undefined;
    if (!session) {
      setCatalog(null);
      return undefined;
    }
    let current = true;
    setCatalogSettledFor(null);
    (async () => {
      let known = company;
      if (!known) {
        known = await commandApi.getCompany().catch(() => null);
        if (current && known) setCompany(known);
      }
      const loaded = (await catalogForSession(session, reportIndustryPack(known))) as ReportCatalog;
      if (!current) return;
      setCatalog(loaded);
      const app = useAppStore.getState();
      app.setCatalog(loaded);
      app.setActiveFramework(session.framework_id ?? null);
    })()
      .catch((error: unknown) => console.error('[ReportsView] Catalog load error:', error))
      .finally(() => current && setCatalogSettledFor(session.id));
    return () => {
      current = false;
    };
    // The session's identity and catalog inputs, not each replacement of its row.
  }, [opening, session?.id, session?.framework_id, session?.catalog_snapshot_json, company]);

  const reloadSessions = useCallback(async () => {
    useAppStore.getState().setSessions(await commandApi.listSessions());
  }, []);

  const header = <WorkspacePageHeader view="reports" />;
  if (opening) {
    return (
      <Workspace kind="report" header={header}>
        <ReportTemplate>
          <div className="reports-view--loading">{t('common.loading')}</div>
        </ReportTemplate>
      </Workspace>
    );
  }

  const shownCatalog = catalog ?? (storeCatalog as ReportCatalog | null);
  // From the render that shows another session on, until its own catalog load has ended.
  const catalogLoading = session !== null && catalogSettledFor !== session.id;
  const toolbar =
    sessions.length > 0 ? (
      <>
        <label className="reports-view__session-label" htmlFor="reports-session-select">
          {t('reports.sessionLabel')}
        </label>
        <select
          id="reports-session-select"
          className="reports-view__session-select"
          value={activeSessionId ?? ''}
          onChange={(event) => useAppStore.getState().setActiveSession(event.target.value || null)}
        >
          {activeSessionId === null && <option value="">{t('reports.selectSession')}</option>}
          {sessionsNewestFirst(sessions).map((s: Session) => (
            <option key={s.id} value={s.id}>{`${s.name} (${s.framework_id ?? '—'})`}</option>
          ))}
        </select>
      </>
    ) : undefined;

  return (
    <Workspace kind="report" header={header}>
      <ReportTemplate toolbar={toolbar}>
        {catalogLoading ? (
          <p className="reports-view__hint">{t('common.loading')}</p>
        ) : shownCatalog && activeSessionId && session ? (
          <ExportPanel
            key={session.id}
            sessionId={session.id}
            session={session}
            sessions={sessions}
            company={company}
            catalog={shownCatalog}
            packId={reportIndustryPack(company)}
            reloadSessions={reloadSessions}
          />
        ) : sessions.length === 0 ? (
          <div className="reports-view__empty">
            <h3>{t('common.noSession')}</h3>
            <p>{t('reports.noSessionHint')}</p>
          </div>
        ) : null}
      </ReportTemplate>
    </Workspace>
  );
}
