import { describe, expect, it } from 'vitest';
import { shellGridColumns } from './layout';

describe('shellGridColumns', () => {
  it.each([
    [false, false, 'var(--sidebar-width) 1fr'],
    [true, false, 'var(--sidebar-width) 260px 1fr'],
    [false, true, 'var(--sidebar-width) 1fr 320px'],
    [true, true, 'var(--sidebar-width) 260px 1fr 320px'],
  ])('navigator %s, context %s: %s', (navigatorShown, contextShown, columns) => {
    expect(shellGridColumns({ navigatorShown, navigatorWidth: 260, contextShown, contextPanelWidth: 320 })).toBe(columns);
  });
});
