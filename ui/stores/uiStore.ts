import { create } from 'zustand';
import type { ContextPanelTab } from './shellTypes';

export interface UiState {
  navigatorOpen: boolean;
  contextPanelOpen: boolean;
  contextPanelTab: ContextPanelTab;
  commandPaletteOpen: boolean;
  sidebarExpanded: boolean;
  navigatorWidth: number;
  contextPanelWidth: number;
  activeRequirementKey: string | null;
}

export interface UiActions {
  toggleNavigator: () => void;
  toggleContextPanel: () => void;
  setContextPanelTab: (tab: ContextPanelTab) => void;
  openContextPanel: (tab: ContextPanelTab) => void;
  setCommandPaletteOpen: (open: boolean) => void;
  toggleSidebar: () => void;
  setNavigatorWidth: (px: number) => void;
  setContextPanelWidth: (px: number) => void;
  setActiveRequirement: (stableKey: string | null) => void;
}

export const navigatorWidthRange = { min: 200, max: 360 } as const;
export const contextPanelWidthRange = { min: 280, max: 480 } as const;

export function clampWidth(px: number, range: { min: number; max: number }): number {
  return Math.min(range.max, Math.max(range.min, px));
}

export const initialUiState: UiState = {
  navigatorOpen: true,
  contextPanelOpen: false,
  contextPanelTab: 'resources',
  commandPaletteOpen: false,
  sidebarExpanded: false,
  navigatorWidth: 260,
  contextPanelWidth: 320,
  activeRequirementKey: null,
};

// The panels of the shell; nothing of it outlives the page.
export const useUiStore = create<UiState & UiActions>()((set) => ({
  ...initialUiState,
  toggleNavigator: () => set((s) => ({ navigatorOpen: !s.navigatorOpen })),
  toggleContextPanel: () => set((s) => ({ contextPanelOpen: !s.contextPanelOpen })),
  setContextPanelTab: (contextPanelTab) => set({ contextPanelTab }),
  openContextPanel: (contextPanelTab) => set({ contextPanelOpen: true, contextPanelTab }),
  setCommandPaletteOpen: (commandPaletteOpen) => set({ commandPaletteOpen }),
  toggleSidebar: () => set((s) => ({ sidebarExpanded: !s.sidebarExpanded })),
  setNavigatorWidth: (px) => set({ navigatorWidth: clampWidth(px, navigatorWidthRange) }),
  setContextPanelWidth: (px) => set({ contextPanelWidth: clampWidth(px, contextPanelWidthRange) }),
  setActiveRequirement: (activeRequirementKey) => set({ activeRequirementKey }),
}));
