import type { ResolvedTheme, Theme } from '../stores/shellTypes';

export const darkQuery = '(prefers-color-scheme: dark)';

export function resolveTheme(theme: Theme | string, platformPrefersDark: boolean): ResolvedTheme {
  if (theme === 'system') return platformPrefersDark ? 'dark' : 'light';
  return theme === 'dark' ? 'dark' : 'light';
}

// The theme button flips away from what is in force.
export function toggledTheme(resolved: ResolvedTheme): Theme {
  return resolved === 'dark' ? 'light' : 'dark';
}
