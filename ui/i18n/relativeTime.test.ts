import { describe, expect, it } from 'vitest';
import { greetingKey } from './greeting';
import { relativeTime } from './relativeTime';
import { textTables } from './texts';
import { translateIn, type TextValues } from './translate';

const now = new Date('2026-07-15T10:00:00+00:00');
const t = (key: string, values?: TextValues) => translateIn(textTables, 'vi', key, values);
const tEn = (key: string, values?: TextValues) => translateIn(textTables, 'en', key, values);

describe('relativeTime', () => {
  it.each([
    ['2026-07-15T10:00:00+00:00', '0 phút trước'],
    ['2026-07-15T09:59:01+00:00', '0 phút trước'],
    ['2026-07-15T09:01:00+00:00', '59 phút trước'],
    ['2026-07-15T09:00:00+00:00', '1 giờ trước'],
    ['2026-07-14T10:00:01+00:00', '23 giờ trước'],
    ['2026-07-14T10:00:00+00:00', 'Hôm qua'],
    ['2026-07-14T09:00:00+00:00', 'Hôm qua'],
    ['2026-07-13T10:00:00+00:00', '2 ngày trước'],
    ['2025-07-15T10:00:00+00:00', '365 ngày trước'],
    ['2026-07-15T17:00:00+07:00', '0 phút trước'],
    ['2026-07-15T10:00:00.999+00:00', 'Vừa xong'],
    ['2026-07-16T10:00:00+00:00', 'Vừa xong'],
  ])('%s reads %s', (stamp, expected) => {
    expect(relativeTime(stamp, now, t)).toBe(expected);
  });

  it('speaks the interface language', () => {
    expect(relativeTime('2026-07-15T09:01:00+00:00', now, tEn)).toBe('59m ago');
    expect(relativeTime('2026-07-12T10:00:00+00:00', now, tEn)).toBe('3 days ago');
    expect(relativeTime('2026-07-16T10:00:00+00:00', now, tEn)).toBe('Just now');
  });

  it('shows a stamp it cannot read as it is', () => {
    expect(relativeTime('not a time', now, t)).toBe('not a time');
  });
});

describe('greetingKey', () => {
  it.each([
    [0, 0, 'home.greetingMorning'],
    [11, 59, 'home.greetingMorning'],
    [12, 0, 'home.greetingAfternoon'],
    [16, 59, 'home.greetingAfternoon'],
    [17, 0, 'home.greetingEvening'],
    [23, 59, 'home.greetingEvening'],
  ])('at %i:%i local time greets with %s', (hour, minute, key) => {
    expect(greetingKey(new Date(2026, 11, 31, hour, minute))).toBe(key);
  });
});
