import type { ResponseRow } from '../../api/records';
import type { CatalogCategory } from '../../catalog/catalogTypes';
import { parseContextSnapshot } from '../../catalog/contextSnapshot';
import { formatReportDate } from '../utils';
import type { ReportCatalog, ReportContext } from '../reportTypes';

// Lookups the sheets share, built once per context.

export function categoriesByCode(catalog: ReportCatalog): Map<string, CatalogCategory> {
  return new Map((catalog.categories ?? []).map((category) => [category.code, category]));
}

export const isFailingAnswer = (answer: ResponseRow | undefined): boolean =>
  answer?.response === 'FAIL' || answer?.response === 'PARTIAL';

export function sessionLine(context: Pick<ReportContext, 'session'>): string {
  return `${context.session.name} — ${context.session.period_label}`;
}

// The project of an older construction context, else the session's own name.
export function projectName(context: Pick<ReportContext, 'session'>): string {
  return parseContextSnapshot(context.session.context_snapshot_json)?.project.name ?? context.session.name;
}

export function exportDate(): string {
  return formatReportDate(new Date().toISOString());
}

// The framework that picks a workbook: the session's, else the catalog header's.
export function reportFramework(context: Pick<ReportContext, 'session' | 'catalog'>): string | null {
  return context.session.framework_id ?? context.catalog.catalog?.frameworkId ?? null;
}
