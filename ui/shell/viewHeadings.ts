import type { Translate } from '../i18n/translate';

export type WorkspaceKind = 'dashboard' | 'assessment' | 'report' | 'library' | 'management';

export interface WorkspaceMeta {
  kind: WorkspaceKind;
  parent?: string;
  titleKey: string;
  descriptionKey?: string;
  sectionKey?: string;
}

// Every view id with its frame kind and the text keys of its header and breadcrumb.
export const workspaceMeta: Readonly<Record<string, WorkspaceMeta>> = {
  home: { kind: 'dashboard', titleKey: 'nav.home', descriptionKey: 'home.readySubtitle' },
  dashboard: { kind: 'dashboard', titleKey: 'nav.dashboard', descriptionKey: 'dashboard.description' },
  'assessment-center': { kind: 'assessment', titleKey: 'nav.assessment', descriptionKey: 'assessmentCenter.subtitle' },
  'assessment-picker': {
    kind: 'assessment',
    parent: 'assessment-center',
    titleKey: 'startAssessment.title',
    descriptionKey: 'startAssessment.subtitle',
    sectionKey: 'startAssessment.title',
  },
  'assessment-wizard': {
    kind: 'assessment',
    parent: 'assessment-center',
    titleKey: 'nav.assessment',
    sectionKey: 'startAssessment.title',
  },
  'assessment-scope': { kind: 'assessment', parent: 'assessment-center', titleKey: 'nav.assessment' },
  assessment: {
    kind: 'assessment',
    parent: 'assessment-center',
    titleKey: 'nav.assessment',
    sectionKey: 'assessment.workspace',
  },
  'assessment-review': {
    kind: 'assessment',
    parent: 'assessment-center',
    titleKey: 'review.title',
    sectionKey: 'review.title',
  },
  reports: { kind: 'report', titleKey: 'nav.reports' },
  library: { kind: 'library', titleKey: 'nav.library', descriptionKey: 'library.description' },
  settings: { kind: 'management', titleKey: 'nav.settings', descriptionKey: 'settings.description' },
  about: { kind: 'management', titleKey: 'nav.about', descriptionKey: 'about.subtitle' },
  feedback: { kind: 'management', titleKey: 'nav.feedback', descriptionKey: 'feedback.subtitle' },
};

export function metaFor(view: string): WorkspaceMeta | undefined {
  return Object.prototype.hasOwnProperty.call(workspaceMeta, view) ? workspaceMeta[view] : undefined;
}

// The parent's title, then the view's section; one text when both read the same.
export function breadcrumbFor(view: string, t: Translate): string[] {
  const meta = metaFor(view);
  if (!meta) return [];
  const parent = meta.parent ? metaFor(meta.parent) : undefined;
  if (!parent) return [t(meta.titleKey)];
  const parentText = t(parent.titleKey);
  const sectionText = t(meta.sectionKey ?? meta.titleKey);
  return parentText === sectionText ? [parentText] : [parentText, sectionText];
}

export function sectionTitleFor(view: string, t: Translate): string {
  const meta = metaFor(view);
  return meta ? t(meta.sectionKey ?? meta.titleKey) : '';
}

export function descriptionFor(view: string, t: Translate): string | undefined {
  const key = metaFor(view)?.descriptionKey;
  return key ? t(key) : undefined;
}
