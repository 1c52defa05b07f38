export interface SidebarEntry {
  view: string;
  labelKey: string;
}

export const mainEntries: readonly SidebarEntry[] = [
  { view: 'home', labelKey: 'nav.home' },
  { view: 'assessment-center', labelKey: 'nav.assessment' },
  { view: 'dashboard', labelKey: 'nav.dashboard' },
  { view: 'reports', labelKey: 'nav.reports' },
  { view: 'library', labelKey: 'nav.library' },
];

export const footerEntries: readonly SidebarEntry[] = [
  { view: 'feedback', labelKey: 'nav.feedback' },
  { view: 'settings', labelKey: 'nav.settings' },
  { view: 'about', labelKey: 'nav.about' },
];

// The assessment entry also stands for the views reached from it, but not for the wizard or scope.
const alsoActive: Record<string, readonly string[]> = {
  'assessment-center': ['assessment', 'assessment-picker', 'assessment-review'],
};

export function isEntryActive(entryView: string, currentView: string): boolean {
  return entryView === currentView || (alsoActive[entryView]?.includes(currentView) ?? false);
}
