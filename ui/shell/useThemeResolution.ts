import { useEffect } from 'react';
import { useAppStore } from '../stores/appStore';
import { darkQuery, resolveTheme } from './theme';

// Keeps the resolved theme and the root's data-theme in step with the chosen theme and the platform.
export function useThemeResolution() {
  const theme = useAppStore((s) => s.theme);
  const resolvedTheme = useAppStore((s) => s.resolvedTheme);
  const setResolvedTheme = useAppStore((s) => s.setResolvedTheme);

  useEffect(() => {
    const media = window.matchMedia(darkQuery);
    const apply = () => setResolvedTheme(resolveTheme(theme, media.matches));
    apply();
    if (theme !== 'system') return;
    media.addEventListener('change', apply);
    return () => media.removeEventListener('change', apply);
  }, [theme, setResolvedTheme]);

  useEffect(() => {
    document.documentElement.setAttribute('data-theme', resolvedTheme);
  }, [resolvedTheme]);
}
