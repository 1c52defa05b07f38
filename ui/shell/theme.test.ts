import { describe, expect, it } from 'vitest';
import { resolveTheme, toggledTheme } from './theme';

describe('resolveTheme', () => {
  it.each([
    ['light', true, 'light'],
    ['light', false, 'light'],
    ['dark', false, 'dark'],
    ['dark', true, 'dark'],
    ['system', true, 'dark'],
    ['system', false, 'light'],
    ['sepia', true, 'light'],
  ])('%s with a dark platform %s is %s', (theme, prefersDark, resolved) => {
    expect(resolveTheme(theme, prefersDark)).toBe(resolved);
  });

  it('system on a dark platform then the button chooses light', () => {
    expect(toggledTheme(resolveTheme('system', true))).toBe('light');
    expect(toggledTheme(resolveTheme('light', true))).toBe('dark');
  });
});
