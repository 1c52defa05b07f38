import { describe, expect, it, vi } from 'vitest';
import type { ChangelogItem } from '../../api/records';
import { markShownSeen, shownChanges, versionSeen } from './welcomeChanges';

const item = (id: string, pack_version: string) => ({ id, pack_version, item_type: 'CATALOG', summary_vi: id }) as ChangelogItem;

describe('shownChanges', () => {
  it('shows the first five of seven in the order received', () => {
    const pending = ['a', 'b', 'c', 'd', 'e', 'f', 'g'].map((id) => item(id, '1.0'));
    expect(shownChanges(pending).map((i) => i.id)).toEqual(['a', 'b', 'c', 'd', 'e']);
  });
});

describe('versionSeen', () => {
  it.each([
    [[], null],
    [['1.0'], '1.0'],
    [['1.10', '1.2'], '1.2'],
    [['2026.10', '2026.9'], '2026.9'],
    [['2.0', '2.0', '1.0'], '2.0'],
  ])('of %j is %j', (versions, seen) => {
    expect(versionSeen(versions.map((v, i) => item(String(i), v)))).toBe(seen);
  });
});

describe('markShownSeen', () => {
  it('marks the last version shown', async () => {
    const mark = vi.fn(async () => null);
    await markShownSeen([item('a', '1.10'), item('b', '1.2')], mark);
    expect(mark).toHaveBeenCalledWith('1.2');
  });

  it('marks nothing when nothing was shown', async () => {
    const mark = vi.fn(async () => null);
    await markShownSeen([], mark);
    expect(mark).not.toHaveBeenCalled();
  });

  it('logs a failed mark', async () => {
    const log = vi.fn();
    await markShownSeen([item('a', '1.0')], () => Promise.reject('Command cmd_mark_changelog_seen not found'), log);
    expect(log).toHaveBeenCalledWith('[WelcomeCenter] Mark changelog seen error:', 'Command cmd_mark_changelog_seen not found');
  });
});
