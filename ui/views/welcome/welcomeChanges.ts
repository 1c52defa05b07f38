import type { ChangelogItem } from '../../api/records';

export const shownChangeLimit = 5;

export function shownChanges(pending: readonly ChangelogItem[]): ChangelogItem[] {
  return pending.slice(0, shownChangeLimit);
}

// The pack version up to which the shown entries are seen: the one that sorts last as text.
export function versionSeen(shown: readonly ChangelogItem[]): string | null {
  let last: string | null = null;
  for (const item of shown) if (last === null || item.pack_version > last) last = item.pack_version;
  return last;
}

// Marks what the overlay showed as seen; a failure only reaches the console.
export async function markShownSeen(
  shown: readonly ChangelogItem[],
  markChangelogSeen: (packVersion: string) => Promise<unknown>,
  log: (...data: unknown[]) => void = console.error,
): Promise<void> {
  const version = versionSeen(shown);
  if (version === null) return;
  try {
    await markChangelogSeen(version);
  } catch (error) {
    log('[WelcomeCenter] Mark changelog seen error:', error);
  }
}
