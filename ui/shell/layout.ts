export interface ShellColumns {
  navigatorShown: boolean;
  navigatorWidth: number;
  contextShown: boolean;
  contextPanelWidth: number;
}

// The shell grid's columns, leaving out the panels that are not shown.
export function shellGridColumns({ navigatorShown, navigatorWidth, contextShown, contextPanelWidth }: ShellColumns) {
  return [
    'var(--sidebar-width)',
    navigatorShown && `${navigatorWidth}px`,
    '1fr',
    contextShown && `${contextPanelWidth}px`,
  ]
    .filter(Boolean)
    .join(' ');
}
