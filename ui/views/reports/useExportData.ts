import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { EvidenceRow, ExportReadiness, ResponseRow } from '../../api/records';
import { openChartPanel, type ChartPanelHost } from '../../reports/charts/chartPanelHost';
import { ChartsUnavailable } from '../../reports/charts/chartsUnavailable';
import type { ChartImage, ReportCatalog, ReportItem } from '../../reports/reportTypes';
import { categoryStatsInput } from '../../reports/utils';

export interface EvidenceEntry {
  evidence: EvidenceRow;
  stableKey: string;
  title: string;
}

export interface ExportData {
  evidence: EvidenceEntry[];
  readiness: ExportReadiness | null;
  // The images of this session's charts, waiting for their data and drawing; a capture asked
  // for just before the view is left still has them. Rejects with ChartsUnavailable when a
  // chart input failed to load.
  captureCharts: () => Promise<ChartImage[]>;
}

interface AnswerWalk {
  answers: ResponseRow[];
  files: EvidenceEntry[];
  counts: Map<string, number>;
}

// The answers, then each answer's evidence list one after another.
async function walkAnswers(sessionId: string, titleOf: (key: string) => string): Promise<AnswerWalk> {
  const answers = await commandApi.listResponses(sessionId);
  const files: EvidenceEntry[] = [];
  const counts = new Map<string, number>();
  for (const answer of answers) {
    const rows = await commandApi.listEvidence(answer.id);
    counts.set(answer.stable_key, rows.length);
    for (const evidence of rows) files.push({ evidence, stableKey: answer.stable_key, title: titleOf(answer.stable_key) });
  }
  return { answers, files, counts };
}

// The panel's loads for one session: evidence files, readiness and the charts' inputs, from
// which the off-screen chart panel is drawn. Replies for a session that is no longer shown are
// dropped; failures of the evidence list and readiness keep what was there, and charts are had
// from all their inputs or not at all.
export function useExportData(
  sessionId: string,
  frameworkId: string | null,
  catalog: ReportCatalog,
  itemLabel: (item: ReportItem) => string,
): ExportData {
  const [evidence, setEvidence] = useState<EvidenceEntry[]>([]);
  const [readiness, setReadiness] = useState<ExportReadiness | null>(null);
  const charts = useRef<ChartPanelHost | null>(null);
  const labelRef = useRef(itemLabel);
  labelRef.current = itemLabel;

  useEffect(() => {
    let current = true;
    setReadiness(null);
    commandApi.validateExport(sessionId).then(
      (reply) => current && setReadiness(reply),
      () => current && setReadiness(null),
    );
    return () => {
      current = false;
    };
  }, [sessionId]);

  // In the commit that shows the panel's buttons, before any press can reach them.
  useLayoutEffect(() => {
    let current = true;
    const items = new Map(catalog.reports.map((item) => [item.stableKey, item]));
    const titleOf = (key: string) => {
      const item = items.get(key);
      return item ? labelRef.current(item) : key;
    };
    const walk = walkAnswers(sessionId, titleOf);
    walk.then(
      (result) => current && setEvidence(result.files),
      () => {},
    );
    const stats = commandApi.sessionStats(sessionId, catalog.reports.length);
    const categoryStats = commandApi.categoryStats(sessionId, categoryStatsInput({ categories: catalog.categories ?? [], reports: catalog.reports }));
    const panel = openChartPanel(
      Promise.all([stats, categoryStats, walk]).then(
        ([s, c, w]) => ({ catalog, frameworkId, stats: s, categoryStats: c, answers: w.answers, evidenceCounts: w.counts }),
        (error: unknown) => {
          console.warn('[ReportsView] Chart data load error:', error);
          return null;
        },
      ),
    );
    charts.current = panel;
    return () => {
      current = false;
      panel.close();
    };
  }, [sessionId, frameworkId, catalog]);

  // Read at the call: the panel of the latest load, whichever render the click came from.
  const captureCharts = useCallback(
    () => charts.current?.capture() ?? Promise.reject(new ChartsUnavailable('the chart data were not asked for')),
    [],
  );

  return { evidence, readiness, captureCharts };
}
