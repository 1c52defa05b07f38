import type { ResponseRow, Session } from '../../../api/records';
import type { ReportCatalog, ReportItem } from '../../reportTypes';

// A catalog of the given items; category "X" has no risk default of its own.
export function reportCatalog(items: Partial<ReportItem>[]): ReportCatalog {
  return {
    catalog: { code: 'TEST', frameworkId: 'VN_LAW', nameVi: 'Thử' },
    categories: [{ code: 'X', nameVi: 'Nhóm X', nameEn: 'Group X' }],
    reports: items.map((item, i) => ({
      stableKey: `K${i + 1}`,
      categoryCode: 'X',
      titleVi: `Mục ${i + 1}`,
      weight: 3,
      riskCategory: 'MEDIUM',
      legalReferences: [],
      ...item,
    })),
  };
}

export function answer(stableKey: string, response: string | null, more: Partial<ResponseRow> = {}): ResponseRow {
  return {
    id: `r-${stableKey}`,
    session_id: 's1',
    stable_key: stableKey,
    response,
    notes: null,
    updated_at: '2026-07-01T00:00:00+00:00',
    action_assignee: 'An',
    action_due_date: null,
    action_priority: null,
    action_notes: null,
    ...more,
  };
}

export function session(id: string, frameworkId: string | null, context: unknown = null, more: Partial<Session> = {}): Session {
  return {
    id,
    name: `Phiên ${id}`,
    period_label: '2026',
    created_at: '2026-07-01T00:00:00+00:00',
    updated_at: '2026-07-02T00:00:00+00:00',
    status: 'IN_PROGRESS',
    closed_at: null,
    library_id: null,
    framework_id: frameworkId,
    context_snapshot_json: context === null ? null : typeof context === 'string' ? context : JSON.stringify(context),
    catalog_snapshot_json: null,
    resources_snapshot_json: null,
    program_id: null,
    campaign_id: null,
    assessment_kind: null,
    assessment_sequence: null,
    source_session_id: null,
    lifecycle_status: null,
    follow_up_filter_json: null,
    carry_forward_json: null,
    ...more,
  };
}
