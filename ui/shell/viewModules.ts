import { lazy, type ComponentType } from 'react';
import { viewRegistry, type ViewId } from './viewRegistry';

export function viewFor(id: ViewId): ComponentType {
  return viewRegistry[id].module;
}

export const NavigatorPanel = lazy(() => import('../views/NavigatorPanel'));
export const ContextPanel = lazy(() => import('../views/ContextPanel'));
export const WelcomeCenter = lazy(() => import('../views/WelcomeCenter'));
