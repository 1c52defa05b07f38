import { describe, expect, it } from 'vitest';
import { uiFrameworks, type FrameworkEntry } from '../../catalog/frameworks';
import { shippedRegistry } from '../../catalog/testing/shippedFiles';
import { libraryGroups, referenceFrameworks, selectionFor } from './libraryGroups';

const entry = (id: string, more: Partial<FrameworkEntry> = {}): FrameworkEntry => ({
  id,
  nameVi: id,
  catalogFile: `${id}.json`,
  status: 'ACTIVE',
  ...more,
});
const summary = (groups: ReturnType<typeof libraryGroups>) => groups.map((g) => [g.id, g.frameworks.map((f) => f.id)]);

describe('the library groups with the shipped registry', () => {
  const reference = referenceFrameworks(shippedRegistry);

  it('lists the seeded frameworks kept out of the pickers as reference, in registry order', () => {
    expect(reference.map((f) => [f.id, f.itemCount])).toEqual([
      ['CONSTRUCTION_LEGAL', 486],
      ['CONSTRUCTION_SITE', 590],
      ['VN_LAW', 90],
      ['CONSTRUCTION_CONTRACTOR', 44],
    ]);
  });

  it('shows reference and the standards, and no construction group', () => {
    expect(summary(libraryGroups(uiFrameworks(shippedRegistry), reference))).toEqual([
      ['reference', ['CONSTRUCTION_LEGAL', 'CONSTRUCTION_SITE', 'VN_LAW', 'CONSTRUCTION_CONTRACTOR']],
      ['frameworks', ['ZEL_VN_AUDIT', 'LABOR_ETHIC']],
    ]);
  });
});

describe('libraryGroups', () => {
  it('never takes an entry that omits uiEnabled as reference, nor an unseeded one', () => {
    const registry = {
      frameworks: [entry('VN_LAW'), entry('ZEL_AUDIT', { uiEnabled: false }), entry('LABOR_ETHIC', { uiEnabled: false })],
    };
    expect(referenceFrameworks(registry).map((f) => f.id)).toEqual(['LABOR_ETHIC']);
  });

  it.each([
    ['no framework at all', [], [['frameworks', []]]],
    [
      'listed statuses only, construction ones apart',
      [
        entry('A'),
        entry('OLD', { status: 'LEGACY' }),
        entry('REF', { status: 'REFERENCE', uiGroup: 'CONSTRUCTION' }),
        entry('C1', { status: 'RELEASE', uiGroup: 'CONSTRUCTION' }),
        entry('B', { status: 'RELEASE' }),
        entry('NONE', { status: undefined }),
      ],
      [
        ['frameworks', ['A', 'B']],
        ['construction', ['C1']],
      ],
    ],
  ])('with %s', (_case, frameworks, groups) => {
    expect(summary(libraryGroups(frameworks, []))).toEqual(groups);
  });
});

describe('selectionFor', () => {
  const list = [entry('A'), entry('B')];
  it.each([
    ['nothing chosen: the first', list, null, 'A'],
    ['a chosen one in the list', list, 'B', 'B'],
    ['a chosen one not in the list: the first', list, 'Z', 'A'],
    ['an empty list: none', [], 'A', null],
  ])('%s', (_case, frameworks, chosen, selected) => {
    expect(selectionFor(frameworks, chosen)).toBe(selected);
  });
});
