import { useCallback, useEffect, useMemo, useState } from 'react';
import type { Company, Session } from '../../api/records';
import { isCompletePair, pairInBundleOrProject } from '../../catalog/constructionPairing';
import { isConstructionFramework } from '../../catalog/constructionScenarios';
import { hasFrozenSnapshots } from '../../catalog/sessionCatalog';
import { countText } from '../../i18n/countText';
import { useI18n } from '../../i18n/useI18n';
import type { ReportCatalog, ReportItem } from '../../reports/reportTypes';
import { ImportCard, ProjectCard } from './ConstructionCards';
import type { PackageChoices } from './exportInputs';
import { ReportCard } from './ReportCard';
import { useExportActions, type ExportSubject } from './useExportActions';
import { useExportData } from './useExportData';
import { ZipCard } from './ZipCard';

export interface ExportPanelProps {
  sessionId: string;
  session: Session;
  sessions: readonly Session[];
  company: Company | null;
  catalog: ReportCatalog;
  packId: string;
  reloadSessions: () => Promise<void>;
}

const initialChoices: PackageChoices = { evidenceMode: 'ALL', selectedIds: new Set(), includePdf: true, includeXlsx: true };

// The export form of one session: report buttons, the package and, for construction
// sessions, the project package and the workspace restore.
export function ExportPanel({ sessionId, session, sessions, company, catalog, packId, reloadSessions }: ExportPanelProps) {
  const { t, pickLabel } = useI18n();
  const itemLabel = useCallback((item: ReportItem) => pickLabel(item.titleVi, item.titleEn), [pickLabel]);
  const data = useExportData(sessionId, session.framework_id, catalog, itemLabel);
  const actions = useExportActions();
  const [choices, setChoices] = useState<PackageChoices>(initialChoices);

  useEffect(() => {
    setChoices((current) => ({ ...current, selectedIds: new Set(data.evidence.map((entry) => entry.evidence.id)) }));
  }, [data.evidence]);

  const construction = isConstructionFramework(session.framework_id);
  const pair = useMemo(() => pairInBundleOrProject(session, [...sessions]), [session, sessions]);
  const completePair = construction && isCompletePair(pair);
  const workspaceVariant = construction && hasFrozenSnapshots(session);

  const examples = useMemo(() => {
    const readiness = data.readiness;
    if (!readiness || readiness.missing_count <= 0) return '';
    const items = new Map(catalog.reports.map((item) => [item.stableKey, item]));
    const titles = readiness.missing_keys.slice(0, 6).map((key) => {
      const item = items.get(key);
      return item ? itemLabel(item) : key;
    });
    const more = readiness.missing_count > 6 ? countText(t, 'export.evidenceWarningMore', readiness.missing_count - 6) : '';
    return titles.join('; ') + more;
  }, [data.readiness, catalog, itemLabel, t]);

  const subject: ExportSubject = {
    session,
    sessions,
    company,
    packId,
    catalog,
    readiness: data.readiness,
    pair,
    workspaceVariant,
    choices,
    captureImages: data.captureCharts,
    reloadSessions,
    t,
  };

  return (
    <div className="reports-panel">
      <h2 className="page-title">{t('export.title')}</h2>
      <p className="page-subtitle">{t('export.subtitle')}</p>
      <ReportCard
        session={session}
        companyName={company?.name || '—'}
        itemCount={catalog.reports.length}
        construction={construction}
        completePair={completePair}
        readiness={data.readiness}
        examples={examples}
        busy={actions.busy}
        error={actions.error}
        savedPath={actions.savedPath}
        evidenceWarning={actions.evidenceWarning}
        onExport={(kind) => void actions.exportReport(kind, subject, t)}
      />
      <ZipCard
        workspaceVariant={workspaceVariant}
        dualSheet={completePair}
        completePair={completePair}
        choices={choices}
        onChoices={setChoices}
        evidence={data.evidence}
        busy={actions.busy}
        info={actions.info}
        onExport={() => void actions.exportPackage(subject)}
        onExportProject={() => void actions.exportProjectPackage(subject)}
      />
      {completePair && pair && <ProjectCard pair={pair} />}
      {construction && <ImportCard busy={actions.busy} onImport={() => void actions.importWorkspace(subject)} />}
    </div>
  );
}
