import { useEffect, type ReactNode } from 'react';
import { readStoredLocale, setCurrentLocale } from './locale';
import type { Locale } from './texts';

export function I18nProvider({ children, initialLocale }: { children: ReactNode; initialLocale?: Locale }) {
  useEffect(() => {
    setCurrentLocale(initialLocale ?? readStoredLocale());
  }, [initialLocale]);
  return children;
}
