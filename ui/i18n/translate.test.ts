import { describe, expect, it } from 'vitest';
import type { TextTables } from './texts';
import { translateIn } from './translate';

const tables: TextTables = {
  vi: {
    'home.timeMinAgo': '{min} phút trước',
    'only.vi': 'chỉ tiếng Việt',
    'two.names': '{a} và {b}',
    'backup.done': 'Đã sao lưu: {path}',
  },
  en: {
    'home.timeMinAgo': '{min}m ago',
    'two.names': '{a} and {b}',
    'backup.done': 'Backed up: {path}',
  },
};

describe('translateIn', () => {
  it.each([
    ['vi', 'home.timeMinAgo', { min: 5 }, '5 phút trước'],
    ['en', 'home.timeMinAgo', { min: 5 }, '5m ago'],
    ['vi', 'home.timeMinAgo', undefined, '{min} phút trước'],
    ['en', 'home.timeMinAgo', {}, '{min}m ago'],
    ['en', 'only.vi', undefined, 'chỉ tiếng Việt'],
    ['en', 'in.neither', undefined, 'in.neither'],
    ['vi', 'in.neither', { x: 1 }, 'in.neither'],
    ['en', 'two.names', { b: 'B' }, '{a} and B'],
    ['en', 'home.timeMinAgo', { min: 1234567 }, '1234567m ago'],
    ['en', 'home.timeMinAgo', { min: 0.5 }, '0.5m ago'],
    ['vi', 'backup.done', { path: 'C:\\x\\$&$1.zip' }, 'Đã sao lưu: C:\\x\\$&$1.zip'],
    ['en', 'two.names', { a: '{b}', b: '{a}' }, '{b} and {a}'],
    ['en', 'backup.done', { path: '{path}' }, 'Backed up: {path}'],
    ['en', 'backup.done', { toString: 'x' }, 'Backed up: {path}'],
  ] as const)('%s %s %j gives %s', (locale, key, values, expected) => {
    expect(translateIn(tables, locale, key, values)).toBe(expected);
  });
});
