import { beforeEach, describe, expect, it } from 'vitest';
import { initialUiState, useUiStore } from './uiStore';

const store = useUiStore;

beforeEach(() => store.setState(initialUiState));

describe('uiStore widths', () => {
  it.each([
    [260, 260],
    [200, 200],
    [199, 200],
    [0, 200],
    [-50, 200],
    [360, 360],
    [361, 360],
    [1e6, 360],
  ])('navigator width %d is kept as %d', (asked, kept) => {
    store.getState().setNavigatorWidth(asked);
    expect(store.getState().navigatorWidth).toBe(kept);
  });

  it.each([
    [320, 320],
    [280, 280],
    [279, 280],
    [480, 480],
    [481, 480],
  ])('context panel width %d is kept as %d', (asked, kept) => {
    store.getState().setContextPanelWidth(asked);
    expect(store.getState().contextPanelWidth).toBe(kept);
  });
});

describe('uiStore panels', () => {
  it('starts with the navigator open, the context panel closed on resources', () => {
    expect(store.getState()).toMatchObject({
      navigatorOpen: true,
      contextPanelOpen: false,
      contextPanelTab: 'resources',
      commandPaletteOpen: false,
      sidebarExpanded: false,
      activeRequirementKey: null,
    });
  });

  it('opens the context panel and selects the tab in one step, and keeps it open when asked again', () => {
    store.getState().openContextPanel('evidence');
    store.getState().openContextPanel('action');
    expect(store.getState()).toMatchObject({ contextPanelOpen: true, contextPanelTab: 'action' });
  });

  it.each([
    ['toggleNavigator', 'navigatorOpen'],
    ['toggleContextPanel', 'contextPanelOpen'],
    ['toggleSidebar', 'sidebarExpanded'],
  ] as const)('%s flips %s and back', (action, field) => {
    const start = store.getState()[field];
    store.getState()[action]();
    expect(store.getState()[field]).toBe(!start);
    store.getState()[action]();
    expect(store.getState()[field]).toBe(start);
  });

  it('selecting a tab leaves the panel as it was', () => {
    store.getState().setContextPanelTab('finding');
    expect(store.getState()).toMatchObject({ contextPanelOpen: false, contextPanelTab: 'finding' });
  });
});
