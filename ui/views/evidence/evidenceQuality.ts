import type { EvidenceRow } from '../../api/records';
import { evidenceGroup } from './evidenceTypes';

export type QualityCheckId = 'has_evidence' | 'has_document' | 'has_photo' | 'all_named' | 'has_valid_dates';
export type QualityTone = 'success' | 'warning' | 'danger';

export interface QualityCheck {
  id: QualityCheckId;
  passed: boolean;
}

export interface QualityScore {
  checks: QualityCheck[];
  passed: number;
  total: number;
  percent: number;
  tone: QualityTone;
}

const isNamed = (row: EvidenceRow) => !!row.display_name && row.display_name !== row.original_file_name;
const hasDate = (row: EvidenceRow) => !!row.issued_date || !!row.expiry_date;

// Completeness of one answer's files: five checks, in the order they are listed.
export function qualityScore(rows: readonly EvidenceRow[]): QualityScore {
  const groups = rows.map((row) => evidenceGroup(row.file_type));
  const checks: QualityCheck[] = [
    { id: 'has_evidence', passed: rows.length > 0 },
    { id: 'has_document', passed: groups.some((g) => g === 'PDF' || g === 'OFFICE') },
    { id: 'has_photo', passed: groups.includes('IMAGE') },
    { id: 'all_named', passed: rows.length > 0 && rows.every(isNamed) },
    { id: 'has_valid_dates', passed: rows.some(hasDate) },
  ];
  const passed = checks.filter((c) => c.passed).length;
  const percent = Math.round((passed / checks.length) * 100);
  const tone: QualityTone = percent >= 80 ? 'success' : percent >= 50 ? 'warning' : 'danger';
  return { checks, passed, total: checks.length, percent, tone };
}
