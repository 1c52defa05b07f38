import { describe, expect, it } from 'vitest';
import { footerEntries, isEntryActive, mainEntries } from './sidebarEntries';

describe('isEntryActive', () => {
  it.each([
    ['home', 'home', true],
    ['home', 'settings', false],
    ['assessment-center', 'assessment-center', true],
    ['assessment-center', 'assessment', true],
    ['assessment-center', 'assessment-picker', true],
    ['assessment-center', 'assessment-review', true],
    ['assessment-center', 'assessment-wizard', false],
    ['assessment-center', 'assessment-scope', false],
    ['dashboard', 'assessment', false],
    ['settings', 'settings', true],
  ] as const)('entry %s with view %s: %s', (entry, view, active) => {
    expect(isEntryActive(entry, view)).toBe(active);
  });
});

describe('sidebar entries', () => {
  it('lists the main and footer views in their order', () => {
    expect(mainEntries).toEqual(['home', 'assessment-center', 'dashboard', 'reports', 'library']);
    expect(footerEntries).toEqual(['feedback', 'settings', 'about']);
  });
});
