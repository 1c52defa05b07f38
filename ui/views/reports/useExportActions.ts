import { useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { Company, ExportReadiness, Session } from '../../api/records';
import { chooseFile, chooseSavePath } from '../../api/shellDialogs';
import { positiveLabel } from '../../assessment/assessment';
import type { ConstructionPair } from '../../catalog/constructionPairing';
import { parseContextSnapshot } from '../../catalog/contextSnapshot';
import { countText } from '../../i18n/countText';
import type { Translate } from '../../i18n/translate';
import { buildReportBundle } from '../../reports/data/reportContext';
import type { ChartImage, ReportCatalog } from '../../reports/reportTypes';
import { reportFramework } from '../../reports/xlsx/reportFacts';
import {
  exportPackageInput,
  exportProjectPackageInput,
  importDoneText,
  packageChoiceProblem,
  type PackageChoices,
} from './exportInputs';
import { doneNotice, failedNotice, savedLine, type ExportActionKind } from './exportNotice';
import { packageFileName, projectPackageFileName } from './packageFileNames';
import { buildPackageReports, buildSingleReport, singleReportShowsCharts, type ReportKind } from './reportBuilds';
import { exportReportFile } from './reportFileExport';
import { failureText } from './saveReportFile';
import { usePanelOutcome } from './usePanelOutcome';

export type BusyKind = ExportActionKind | null;

export interface ExportSubject {
  session: Session;
  sessions: readonly Session[];
  company: Company | null;
  packId: string;
  catalog: ReportCatalog;
  readiness: ExportReadiness | null;
  pair: ConstructionPair | null;
  workspaceVariant: boolean;
  choices: PackageChoices;
  captureImages: () => Promise<ChartImage[]>;
  reloadSessions: () => Promise<void>;
  t: Translate;
}

const zipFilter = [{ name: 'ZIP', extensions: ['zip'] }];

// A dialog's answer as a path; none when cancelled.
const chosenPath = (answer: string | null) => (typeof answer === 'string' && answer !== '' ? answer : null);

// A package's charts are those of its Report.pdf (its workbook has none); none without it.
const packageChartImages = (subject: ExportSubject): Promise<ChartImage[]> =>
  subject.choices.includePdf ? subject.captureImages() : Promise.resolve([]);

// The panel's four actions; one runs at a time, busy from its press on (its dialog included), and
// busy always ends. How one ends shows in the panel while it is there; once the view was left, or
// when it is left just after, in a notice of the shell.
export function useExportActions() {
  const [busy, setBusy] = useState<BusyKind>(null);
  const [error, setError] = useState('');
  const [info, setInfo] = useState('');
  const [savedPath, setSavedPath] = useState('');
  const [evidenceWarning, setEvidenceWarning] = useState('');
  const { tell, forget } = usePanelOutcome('reports');

  // The panel's error line; the outcome it replaces is no longer carried on.
  function showError(text: string) {
    forget();
    setError(text);
  }

  const fail = (kind: ExportActionKind, failure: unknown) =>
    tell(
      () => showError(failureText(failure)),
      () => failedNotice(kind, failure),
    );

  async function run(kind: ExportActionKind, work: () => Promise<void>) {
    setBusy(kind);
    try {
      await work();
    } catch (failure) {
      fail(kind, failure);
    } finally {
      setBusy(null);
    }
  }

  async function exportReport(kind: ReportKind, subject: ExportSubject | null, t: Translate) {
    if (!subject) {
      showError(t('export.selectSession'));
      return;
    }
    const { session, company, packId, sessions, readiness } = subject;
    showError('');
    setEvidenceWarning('');
    setSavedPath('');
    await run(kind, async () => {
      // The charts first: a report that cannot have them asks for no path.
      const images = singleReportShowsCharts(kind, reportFramework({ session, catalog: subject.catalog }))
        ? await subject.captureImages()
        : [];
      const path = await exportReportFile(session, async (current) =>
        buildSingleReport(kind, await buildReportBundle(current, company, packId, sessions), images),
      );
      const warning =
        readiness && readiness.missing_count > 0
          ? countText(t, 'export.evidenceWarningExported', readiness.missing_count, {
              label: positiveLabel(session.framework_id, t),
            })
          : '';
      tell(
        () => {
          setSavedPath(path);
          setEvidenceWarning(warning);
        },
        () => doneNotice(kind, [savedLine(path), warning]),
      );
    });
  }

  async function exportPackage(subject: ExportSubject) {
    const { session, company, packId, sessions, choices, workspaceVariant, t } = subject;
    const problem = packageChoiceProblem(choices, workspaceVariant, t);
    if (problem) {
      showError(problem);
      return;
    }
    await run('zip', async () => {
      const path = chosenPath(await chooseSavePath(packageFileName(company, session), zipFilter, t('export.saveZip')));
      if (!path) return;
      showError('');
      setInfo('');
      const images = await packageChartImages(subject);
      const bundle = await buildReportBundle(session, company, packId, sessions);
      const reports =
        choices.includePdf || choices.includeXlsx
          ? await buildPackageReports(bundle.primary, bundle.paired, { chartImages: images })
          : null;
      const written = await commandApi.exportAssessmentPackage(
        exportPackageInput(session.id, path, choices, reports, subject.catalog.reports.length),
      );
      const done = workspaceVariant ? t('export.workspaceZipDone', { path: written }) : t('export.zipDone', { path: written });
      tell(
        () => setInfo(done),
        () => doneNotice('zip', [done]),
      );
    });
  }

  async function exportProjectPackage(subject: ExportSubject) {
    const { session, company, packId, sessions, choices, pair, t } = subject;
    if (!pair?.legalSession || !pair.siteSession) return;
    const { legalSession, siteSession } = pair;
    if (choices.evidenceMode === 'SELECTED' && choices.selectedIds.size === 0) {
      showError(t('export.pickEvidence'));
      return;
    }
    const projectName = parseContextSnapshot(session.context_snapshot_json)?.project?.name?.trim() || session.name;
    await run('project-zip', async () => {
      const path = chosenPath(
        await chooseSavePath(projectPackageFileName(company, projectName, session.period_label), zipFilter, t('export.exportProjectZip')),
      );
      if (!path) return;
      showError('');
      setInfo('');
      const images = await packageChartImages(subject);
      const legal = await buildReportBundle(legalSession, company, packId, sessions);
      const site = legal.paired ?? (await buildReportBundle(siteSession, company, packId, sessions)).primary;
      const reports =
        choices.includePdf || choices.includeXlsx
          ? await buildPackageReports(legal.primary, site, { chartImages: images })
          : null;
      const written = await commandApi.exportConstructionProjectPackage(
        exportProjectPackageInput(legalSession.id, siteSession.id, path, choices, reports, {
          legal: legal.primary.catalog.reports.length,
          site: site.catalog.reports.length,
        }),
      );
      const done = t('export.projectZipDone', { path: written });
      tell(
        () => setInfo(done),
        () => doneNotice('project-zip', [done]),
      );
    });
  }

  async function importWorkspace(subject: ExportSubject) {
    showError('');
    setInfo('');
    await run('import', async () => {
      const path = chosenPath(await chooseFile(zipFilter));
      if (!path) return;
      const result = await commandApi.importConstructionWorkspace({ sourcePath: path, restoreCompany: true });
      const done = importDoneText(result, subject.t);
      tell(
        () => setInfo(done),
        () => doneNotice('import', [done]),
      );
      await subject.reloadSessions();
    });
  }

  return {
    busy,
    error,
    info,
    savedPath,
    evidenceWarning,
    showError,
    exportReport,
    exportPackage,
    exportProjectPackage,
    importWorkspace,
  };
}
