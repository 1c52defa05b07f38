import { beforeEach, describe, expect, it } from 'vitest';
import { initialAppState, useAppStore } from './appStore';

const store = useAppStore;

beforeEach(() => store.setState(initialAppState));

describe('appStore', () => {
  it('starts on home with nothing loaded', () => {
    expect(store.getState()).toMatchObject({
      view: 'home',
      previousView: null,
      theme: 'light',
      resolvedTheme: 'light',
      sessions: [],
      company: null,
      showWelcome: false,
    });
  });

  it.each([
    [['settings'], 'settings', 'home'],
    [['settings', 'about'], 'about', 'settings'],
    [['home'], 'home', 'home'],
  ] as const)('setView through %j shows %s with %s before it', (views, view, previousView) => {
    for (const v of views) store.getState().setView(v);
    expect(store.getState()).toMatchObject({ view, previousView });
  });

  it.each([
    [[], 'home', null],
    [['settings'], 'home', null],
    [['settings', 'about'], 'settings', null],
  ] as const)('goBack after %j shows %s and forgets the previous view', (views, view, previousView) => {
    for (const v of views) store.getState().setView(v);
    store.getState().goBack();
    expect(store.getState()).toMatchObject({ view, previousView });
  });

  it('goes back only once', () => {
    store.getState().setView('settings');
    store.getState().setView('about');
    store.getState().goBack();
    store.getState().goBack();
    expect(store.getState().view).toBe('settings');
  });

  it.each([
    ['setTheme', 'theme', 'system'],
    ['setResolvedTheme', 'resolvedTheme', 'dark'],
    ['setActiveSession', 'activeSessionId', 's1'],
    ['setActiveFramework', 'activeFrameworkId', 'LABOR_ETHIC'],
    ['setCompany', 'company', { name: 'ABC', phone: '' }],
    ['setShowWelcome', 'showWelcome', true],
    ['setCatalog', 'catalog', { reports: [] }],
  ] as const)('%s replaces %s alone', (action, field, value) => {
    const before = store.getState();
    (store.getState()[action] as (v: unknown) => void)(value);
    const after = store.getState();
    expect(after[field]).toEqual(value);
    expect(after.view).toBe(before.view);
    expect(after.previousView).toBe(before.previousView);
  });
});
