// Shapes the shell's stores hold.
export type Theme = 'light' | 'dark' | 'system';
export type ResolvedTheme = 'light' | 'dark';

export interface ShellCompany {
  name: string;
  phone: string;
}

export interface CatalogReport {
  stableKey: string;
  titleVi: string;
  titleEn?: string | null;
  categoryCode: string;
  [member: string]: unknown;
}

// The open session's catalog; the shell reads only its reports.
export interface ShellCatalog {
  reports: CatalogReport[];
  [member: string]: unknown;
}

export type ContextPanelTab = 'resources' | 'evidence' | 'finding' | 'action';
