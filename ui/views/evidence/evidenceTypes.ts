import type { EvidenceRow } from '../../api/records';

// Files are grouped by their stored type word for the filter, the icons and the quality check.
export type EvidenceGroup = 'PDF' | 'IMAGE' | 'OFFICE' | 'TEXT' | 'MARKDOWN' | 'VIDEO' | 'OTHER';
export type EvidenceFilter = 'ALL' | 'PDF' | 'IMAGE' | 'OFFICE' | 'VIDEO' | 'TEXT';

export const evidenceFilters: readonly EvidenceFilter[] = ['ALL', 'PDF', 'IMAGE', 'OFFICE', 'VIDEO', 'TEXT'];

const groupOfType: Record<string, EvidenceGroup> = {
  PDF: 'PDF',
  IMAGE: 'IMAGE',
  WORD: 'OFFICE',
  EXCEL: 'OFFICE',
  TEXT: 'TEXT',
  MARKDOWN: 'MARKDOWN',
  VIDEO: 'VIDEO',
};

const groupIcons: Record<EvidenceGroup, string> = {
  PDF: '📄',
  IMAGE: '🖼',
  OFFICE: '📊',
  TEXT: '📝',
  MARKDOWN: '📝',
  VIDEO: '🎬',
  OTHER: '📎',
};

export function evidenceGroup(fileType: string | null | undefined): EvidenceGroup {
  return (fileType && Object.hasOwn(groupOfType, fileType) && groupOfType[fileType]) || 'OTHER';
}

export function evidenceIcon(fileType: string | null | undefined): string {
  return groupIcons[evidenceGroup(fileType)];
}

export function filterEvidence(rows: readonly EvidenceRow[], filter: EvidenceFilter): EvidenceRow[] {
  if (filter === 'ALL') return [...rows];
  return rows.filter((row) => evidenceGroup(row.file_type) === filter);
}

// Text files are shown inline instead of opening the details.
export function isTextPreview(fileType: string | null | undefined): boolean {
  return fileType === 'TEXT' || fileType === 'MARKDOWN';
}
