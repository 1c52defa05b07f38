import type { Translate } from './translate';

const minuteMs = 60_000;

// How long ago a time stamp was, against `now`; a time in the future reads as just now.
export function relativeTime(stamp: string, now: Date, t: Translate): string {
  const elapsed = now.getTime() - Date.parse(stamp);
  if (Number.isNaN(elapsed)) return stamp;
  if (elapsed < 0) return t('home.timeJustNow');
  const minutes = Math.floor(elapsed / minuteMs);
  if (minutes < 60) return t('home.timeMinAgo', { min: minutes });
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return t('home.timeHourAgo', { hour: hours });
  const days = Math.floor(hours / 24);
  return days === 1 ? t('home.timeYesterday') : t('home.timeDaysAgo', { days });
}
