import { lazy, type ComponentType } from 'react';
import {
  BarChartIcon,
  BookIcon,
  ClipboardCheckIcon,
  FileTextIcon,
  HomeIcon,
  MessageIcon,
  SettingsIcon,
  ShieldCheckIcon,
  type IconProps,
} from '../components/Icons';
import HomeView from '../views/HomeView';

export type ViewId =
  | 'home'
  | 'assessment-center'
  | 'assessment-picker'
  | 'assessment-wizard'
  | 'assessment-scope'
  | 'assessment'
  | 'assessment-review'
  | 'dashboard'
  | 'reports'
  | 'library'
  | 'feedback'
  | 'settings'
  | 'about';

export type WorkspaceKind = 'dashboard' | 'assessment' | 'report' | 'library' | 'management';

export interface SidebarPlace {
  group: 'main' | 'footer';
  // Views reached from this entry that keep it marked.
  alsoActiveOn?: readonly ViewId[];
}

export interface ViewShortcut {
  // The key pressed with Ctrl or Cmd.
  key: string;
  paletteId: string;
}

export interface ViewEntry {
  module: ComponentType;
  icon: ComponentType<IconProps>;
  kind: WorkspaceKind;
  // The header title and the sidebar and palette label.
  titleKey: string;
  descriptionKey?: string;
  // The breadcrumb shows the parent's title, then the section.
  parent?: ViewId;
  sectionKey?: string;
  sidebar?: SidebarPlace;
  shortcut?: ViewShortcut;
}

// The home view is the first screen and comes with the page, so it paints without waiting
// for a module. Every other view's module loads the first time its id is shown.
const SettingsView = lazy(() => import('../views/SettingsView'));
const AboutView = lazy(() => import('../views/AboutView'));
const LibraryView = lazy(() => import('../views/LibraryView'));
const FeedbackView = lazy(() => import('../views/FeedbackView'));
const AssessmentCenterView = lazy(() => import('../views/AssessmentCenterView'));
const AssessmentPickerView = lazy(() => import('../views/AssessmentPickerView'));
const AssessmentWorkspace = lazy(() => import('../views/AssessmentWorkspace'));
const AssessmentReviewView = lazy(() => import('../views/AssessmentReviewView'));
const DashboardView = lazy(() => import('../views/DashboardView'));
const ReportsView = lazy(() => import('../views/ReportsView'));

// Every view, in sidebar and palette order.
export const viewRegistry: Readonly<Record<ViewId, ViewEntry>> = {
  home: {
    module: HomeView,
    icon: HomeIcon,
    kind: 'dashboard',
    titleKey: 'nav.home',
    descriptionKey: 'home.readySubtitle',
    sidebar: { group: 'main' },
    shortcut: { key: '1', paletteId: 'nav-home' },
  },
  'assessment-center': {
    module: AssessmentCenterView,
    icon: ClipboardCheckIcon,
    kind: 'assessment',
    titleKey: 'nav.assessment',
    descriptionKey: 'assessmentCenter.subtitle',
    // Not the wizard or the scope.
    sidebar: { group: 'main', alsoActiveOn: ['assessment', 'assessment-picker', 'assessment-review'] },
    shortcut: { key: '2', paletteId: 'nav-assess' },
  },
  'assessment-picker': {
    module: AssessmentPickerView,
    icon: ClipboardCheckIcon,
    kind: 'assessment',
    titleKey: 'startAssessment.title',
    descriptionKey: 'startAssessment.subtitle',
    parent: 'assessment-center',
    sectionKey: 'startAssessment.title',
  },
  'assessment-wizard': {
    module: AssessmentPickerView,
    icon: ClipboardCheckIcon,
    kind: 'assessment',
    titleKey: 'nav.assessment',
    parent: 'assessment-center',
    sectionKey: 'startAssessment.title',
  },
  'assessment-scope': {
    module: AssessmentPickerView,
    icon: ClipboardCheckIcon,
    kind: 'assessment',
    titleKey: 'nav.assessment',
    parent: 'assessment-center',
  },
  assessment: {
    module: AssessmentWorkspace,
    icon: ClipboardCheckIcon,
    kind: 'assessment',
    titleKey: 'nav.assessment',
    parent: 'assessment-center',
    sectionKey: 'assessment.workspace',
  },
  'assessment-review': {
    module: AssessmentReviewView,
    icon: ClipboardCheckIcon,
    kind: 'assessment',
    titleKey: 'review.title',
    parent: 'assessment-center',
    sectionKey: 'review.title',
  },
  dashboard: {
    module: DashboardView,
    icon: BarChartIcon,
    kind: 'dashboard',
    titleKey: 'nav.dashboard',
    descriptionKey: 'dashboard.description',
    sidebar: { group: 'main' },
    shortcut: { key: '3', paletteId: 'nav-dash' },
  },
  reports: {
    module: ReportsView,
    icon: FileTextIcon,
    kind: 'report',
    titleKey: 'nav.reports',
    sidebar: { group: 'main' },
    shortcut: { key: '4', paletteId: 'nav-reports' },
  },
  library: {
    module: LibraryView,
    icon: BookIcon,
    kind: 'library',
    titleKey: 'nav.library',
    descriptionKey: 'library.description',
    sidebar: { group: 'main' },
    shortcut: { key: '5', paletteId: 'nav-library' },
  },
  feedback: {
    module: FeedbackView,
    icon: MessageIcon,
    kind: 'management',
    titleKey: 'nav.feedback',
    descriptionKey: 'feedback.subtitle',
    sidebar: { group: 'footer' },
  },
  settings: {
    module: SettingsView,
    icon: SettingsIcon,
    kind: 'management',
    titleKey: 'nav.settings',
    descriptionKey: 'settings.description',
    sidebar: { group: 'footer' },
    shortcut: { key: ',', paletteId: 'nav-settings' },
  },
  about: {
    module: AboutView,
    icon: ShieldCheckIcon,
    kind: 'management',
    titleKey: 'nav.about',
    descriptionKey: 'about.subtitle',
    sidebar: { group: 'footer' },
  },
};

export const viewIds = Object.keys(viewRegistry) as ViewId[];
