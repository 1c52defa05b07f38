import { getLocale } from './locale';
import { pickLabelIn } from './pickLabel';
import { textTables, type Locale } from './texts';
import { translateIn, type TextValues } from './translate';

// The lookups in the page's current language.
export function translate(key: string, values?: TextValues): string {
  return translateIn(textTables, getLocale(), key, values);
}

export function pickLabel(vi: string, en?: string | null, locale: Locale = getLocale()): string {
  return pickLabelIn(locale, vi, en);
}
