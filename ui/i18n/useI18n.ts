import { useCallback, useEffect, useState } from 'react';
import { translate } from './i18n';
import { getLocale, setCurrentLocale, storeLocale, subscribeLocale } from './locale';
import { pickLabelIn } from './pickLabel';
import type { Locale } from './texts';
import type { TextValues } from './translate';

export function useI18n() {
  const [locale, setLocaleState] = useState<Locale>(getLocale);
  useEffect(() => {
    setLocaleState(getLocale());
    return subscribeLocale(setLocaleState);
  }, []);
  const setLocale = useCallback((next: Locale) => {
    setCurrentLocale(next);
    storeLocale(next);
  }, []);
  // Rebuilt with the language so that memoised consumers see the change.
  const t = useCallback((key: string, values?: TextValues) => translate(key, values), [locale]);
  const pickLabel = useCallback((vi: string, en?: string | null) => pickLabelIn(locale, vi, en), [locale]);
  return { locale, setLocale, t, pickLabel };
}
