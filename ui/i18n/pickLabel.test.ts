import { describe, expect, it } from 'vitest';
import { pickLabelIn } from './pickLabel';

describe('pickLabelIn', () => {
  it.each([
    ['en', 'Trang chủ', '  Home  ', 'Home'],
    ['en', 'Trang chủ', 'Home', 'Home'],
    ['en', ' Trang chủ ', '   ', ' Trang chủ '],
    ['en', 'Trang chủ', '', 'Trang chủ'],
    ['en', 'Trang chủ', null, 'Trang chủ'],
    ['en', 'Trang chủ', undefined, 'Trang chủ'],
    ['vi', ' Trang chủ ', 'Home', ' Trang chủ '],
    ['vi', 'Trang chủ', '', 'Trang chủ'],
  ] as const)('%s with %j / %j gives %j', (locale, vi, en, expected) => {
    expect(pickLabelIn(locale, vi, en)).toBe(expected);
  });
});
