import { useCallback, useEffect, useMemo, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { EvidenceRow } from '../../api/records';
import { chooseSavePath } from '../../api/shellDialogs';
import { Badge } from '../../components/Badge';
import { Button } from '../../components/Button';
import { useI18n } from '../../i18n/useI18n';
import { useAppStore } from '../../stores/appStore';
import { useSessionStore } from '../../stores/sessionStore';
import { useUiStore } from '../../stores/uiStore';
import { EvidenceBundles } from './EvidenceBundles';
import { EvidenceDropZone } from './EvidenceDropZone';
import { EvidenceItem } from './EvidenceItem';
import { EvidenceQuality } from './EvidenceQuality';
import { logError, refreshSummary } from './evidenceActions';
import { exportZipName } from './evidenceFormat';
import { evidenceFilters, filterEvidence, type EvidenceFilter } from './evidenceTypes';
import './evidence.css';

// The evidence tab of the context panel: the files of the active requirement's answer.
export default function EvidenceManager() {
  const { t } = useI18n();
  const activeKey = useUiStore((s) => s.activeRequirementKey);
  const responseId = useSessionStore((s) => (activeKey ? answerIdOf(s.responses, activeKey) : null));
  if (!activeKey) return <p className="evidence-manager__empty">{t('context.selectItem')}</p>;
  if (!responseId) return <p className="evidence-manager__empty">{t('evidence.respondFirst')}</p>;
  return <AnswerEvidence key={responseId} responseId={responseId} />;
}

function answerIdOf(responses: readonly { id: string; stable_key: string }[], key: string): string | null {
  for (let i = responses.length - 1; i >= 0; i -= 1) if (responses[i].stable_key === key) return responses[i].id;
  return null;
}

const summaryDeps = () => ({
  sessionEvidenceSummary: commandApi.sessionEvidenceSummary,
  setEvidenceSummary: useSessionStore.getState().setEvidenceSummary,
});

function AnswerEvidence({ responseId }: { responseId: string }) {
  const { t } = useI18n();
  const sessionId = useAppStore((s) => s.activeSessionId);
  const catalogTotal = useAppStore((s) => s.catalog?.reports.length ?? 0);
  const [rows, setRows] = useState<EvidenceRow[]>([]);
  const [filter, setFilter] = useState<EvidenceFilter>('ALL');
  const [exporting, setExporting] = useState(false);
  const [bundlesOpen, setBundlesOpen] = useState(false);

  const load = useCallback(
    () => commandApi.listEvidence(responseId).then(setRows, (error) => logError('[EvidenceManager] Load error:', error)),
    [responseId],
  );
  useEffect(() => {
    void load();
  }, [load]);

  const onAttached = useCallback(
    (added: EvidenceRow[]) => {
      setRows((list) => [...list, ...added]);
      void refreshSummary(sessionId, summaryDeps());
    },
    [sessionId],
  );
  const onDeleted = (evidenceId: string) => {
    setRows((list) => list.filter((row) => row.id !== evidenceId));
    void refreshSummary(sessionId, summaryDeps());
  };
  const onChanged = (changed: EvidenceRow) => setRows((list) => list.map((row) => (row.id === changed.id ? changed : row)));

  const exportZip = async () => {
    if (!sessionId) return;
    try {
      const destPath = await chooseSavePath(exportZipName(Date.now()), [{ name: 'ZIP', extensions: ['zip'] }]);
      if (!destPath) return;
      setExporting(true);
      await commandApi.exportAssessmentPackage({
        sessionId,
        destPath,
        evidenceMode: 'ALL',
        includeReportPdf: false,
        includeReportXlsx: false,
        catalogTotal,
      });
      await commandApi.openPath(destPath);
    } catch (error) {
      logError('[EvidenceManager] Export failed:', error);
    } finally {
      setExporting(false);
    }
  };

  const shown = useMemo(() => filterEvidence(rows, filter), [rows, filter]);
  return (
    <div className="evidence-manager">
      <div className="evidence-manager__header">
        <h4 className="evidence-manager__title">{t('context.evidenceList')}</h4>
        <Badge variant="brand">{rows.length}</Badge>
        {rows.length > 0 && (
          <Button size="sm" variant="secondary" loading={exporting} onClick={() => void exportZip()}>
            {t('evidence.exportZip')}
          </Button>
        )}
      </div>

      <EvidenceDropZone responseId={responseId} onAttached={onAttached} />

      {rows.length > 0 && (
        <div className="evidence-manager__filters" role="group">
          {evidenceFilters.map((id) => (
            <button
              key={id}
              type="button"
              className={`evidence-manager__filter${filter === id ? ' evidence-manager__filter--active' : ''}`}
              aria-pressed={filter === id}
              onClick={() => setFilter(id)}
            >
              {id === 'ALL' ? t('filter.all') : id}
            </button>
          ))}
        </div>
      )}

      <EvidenceQuality rows={rows} />

      <div className="evidence-manager__list">
        {rows.length > 0 && shown.length === 0 && (
          <p className="evidence-manager__empty">{t('evidence.noMatchFilter')}</p>
        )}
        {shown.map((row) => (
          <EvidenceItem key={row.id} row={row} onChanged={onChanged} onDeleted={onDeleted} />
        ))}
      </div>

      {rows.length > 0 && (
        <div className="evidence-manager__bundles">
          <button
            type="button"
            className="evidence-manager__bundle-toggle"
            aria-expanded={bundlesOpen}
            onClick={() => setBundlesOpen((open) => !open)}
          >
            <span aria-hidden="true">📦</span> {t('evidence.bundles')} <span aria-hidden="true">{bundlesOpen ? '▲' : '▼'}</span>
          </button>
          {bundlesOpen && <EvidenceBundles responseId={responseId} files={rows} onChanged={() => void load()} />}
        </div>
      )}
    </div>
  );
}
