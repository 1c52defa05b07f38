import type { Locale } from './texts';

// The trimmed English label in English when it has content; the Vietnamese one as given otherwise.
export function pickLabelIn(locale: Locale, vi: string, en?: string | null): string {
  if (locale === 'en' && en != null) {
    const trimmed = en.trim();
    if (trimmed !== '') return trimmed;
  }
  return vi;
}
