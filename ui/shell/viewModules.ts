import { lazy, type ComponentType } from 'react';

// Each view's module loads the first time its id is shown. Views of later subsystems show
// their page frame until their own module takes the id over.
const HomeView = lazy(() => import('../views/HomeView'));
const SettingsView = lazy(() => import('../views/SettingsView'));
const AboutView = lazy(() => import('../views/AboutView'));
const LibraryView = lazy(() => import('../views/LibraryView'));
const PendingView = lazy(() => import('../views/PendingView'));

const views: Readonly<Record<string, ComponentType>> = {
  home: HomeView,
  'assessment-center': PendingView,
  'assessment-picker': PendingView,
  'assessment-wizard': PendingView,
  'assessment-scope': PendingView,
  assessment: PendingView,
  'assessment-review': PendingView,
  dashboard: PendingView,
  reports: PendingView,
  library: LibraryView,
  settings: SettingsView,
  about: AboutView,
  feedback: PendingView,
};

export function viewFor(id: string): ComponentType {
  return Object.prototype.hasOwnProperty.call(views, id) ? views[id] : HomeView;
}

export const NavigatorPanel = lazy(() => import('../views/NavigatorPanel'));
export const ContextPanel = lazy(() => import('../views/ContextPanel'));
export const AppShell = lazy(() => import('./AppShell'));
export const WelcomeCenter = lazy(() => import('../views/WelcomeCenter'));
