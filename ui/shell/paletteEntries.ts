import type { ShellCatalog } from '../stores/shellTypes';

export type PaletteAction = { kind: 'view'; view: string } | { kind: 'requirement'; stableKey: string };

export interface PaletteEntry {
  id: string;
  label: string;
  hint?: string;
  action: PaletteAction;
}

export interface PaletteSource {
  t: (key: string) => string;
  pickLabel: (vi: string, en?: string | null) => string;
  hasOpenSession: boolean;
  catalog: ShellCatalog | null;
}

export const paletteRequirementLimit = 300;
export const paletteShownLimit = 14;

const go = (view: string): PaletteAction => ({ kind: 'view', view });

export function buildPaletteEntries({ t, pickLabel, hasOpenSession, catalog }: PaletteSource): PaletteEntry[] {
  const assessmentHint = pickLabel('Đánh giá', 'Assessment');
  const sessionHint = pickLabel('Phiên hiện tại', 'Current session');
  const entries: PaletteEntry[] = [
    { id: 'nav-home', label: t('nav.home'), hint: 'Ctrl+1', action: go('home') },
    { id: 'nav-assess', label: t('nav.assessment'), hint: 'Ctrl+2', action: go('assessment-center') },
    { id: 'nav-dash', label: t('nav.dashboard'), hint: 'Ctrl+3', action: go('dashboard') },
    { id: 'nav-reports', label: t('nav.reports'), hint: 'Ctrl+4', action: go('reports') },
    { id: 'nav-library', label: t('nav.library'), hint: 'Ctrl+5', action: go('library') },
    { id: 'nav-settings', label: t('nav.settings'), hint: 'Ctrl+,', action: go('settings') },
    {
      id: 'start-zel',
      label: pickLabel('Bắt đầu ZEL VN Audit', 'Start ZEL VN Audit'),
      hint: assessmentHint,
      action: go('assessment-center'),
    },
    {
      id: 'start-labor',
      label: pickLabel('Bắt đầu Labor & Ethic Audit', 'Start Labor & Ethic Audit'),
      hint: assessmentHint,
      action: go('assessment-center'),
    },
  ];
  if (hasOpenSession) {
    entries.push(
      { id: 'goto-review', label: t('review.title'), hint: sessionHint, action: go('assessment-review') },
      {
        id: 'goto-checklist',
        label: pickLabel('Mở checklist', 'Open checklist'),
        hint: sessionHint,
        action: go('assessment'),
      },
    );
  }
  for (const report of catalog?.reports.slice(0, paletteRequirementLimit) ?? []) {
    entries.push({
      id: `req-${report.stableKey}`,
      label: pickLabel(report.titleVi ?? '', report.titleEn) || report.stableKey,
      hint: report.categoryCode,
      action: { kind: 'requirement', stableKey: report.stableKey },
    });
  }
  return entries;
}

// The first 14 entries whose label or hint holds the query, case ignored; blanks alone match all.
export function filterPalette(entries: readonly PaletteEntry[], query: string): PaletteEntry[] {
  if (query.trim() === '') return entries.slice(0, paletteShownLimit);
  const needle = query.toLowerCase();
  return entries
    .filter((e) => e.label.toLowerCase().includes(needle) || (e.hint?.toLowerCase().includes(needle) ?? false))
    .slice(0, paletteShownLimit);
}

// The highlighted position after one arrow press, held inside the shown entries.
export function moveHighlight(index: number, step: 1 | -1, shown: number): number {
  if (shown === 0) return 0;
  return Math.min(shown - 1, Math.max(0, index + step));
}
