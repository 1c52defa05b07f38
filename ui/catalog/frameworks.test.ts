import { describe, expect, it } from 'vitest';
import type { Session } from '../api/records';
import { textTables } from '../i18n/texts';
import { translateIn, type TextValues } from '../i18n/translate';
import { frameworkLabel } from './frameworkLabel';
import { isConstructionFramework } from './constructionScenarios';
import {
  filterOfferedSessions,
  isOfferedFramework,
  isSeededFramework,
  uiFrameworks,
  type FrameworkEntry,
} from './frameworks';

const entry = (id: string, more: Partial<FrameworkEntry> = {}): FrameworkEntry => ({
  id,
  nameVi: id,
  catalogFile: `${id}.json`,
  ...more,
});

describe('uiFrameworks', () => {
  it('keeps enabled entries, absent counting as enabled, by priority with ties in file order', () => {
    const registry = {
      frameworks: [
        entry('LATE', { uiPriority: 5 }),
        entry('OFF', { uiPriority: 0, uiEnabled: false }),
        entry('TIE_A', { uiPriority: 2 }),
        entry('NO_FLAG', { uiPriority: 1 }),
        entry('TIE_B', { uiPriority: 2, uiEnabled: true }),
      ],
    };
    expect(uiFrameworks(registry).map((f) => f.id)).toEqual(['NO_FLAG', 'TIE_A', 'TIE_B', 'LATE']);
  });

  it('drops a construction-group entry that is not a construction framework', () => {
    const registry = {
      frameworks: [
        entry('CONSTRUCTION_SITE', { uiGroup: 'CONSTRUCTION', uiPriority: 1 }),
        entry('ODD', { uiGroup: 'CONSTRUCTION', uiPriority: 2 }),
      ],
    };
    expect(uiFrameworks(registry).map((f) => f.id)).toEqual(['CONSTRUCTION_SITE']);
  });
});

describe('filterOfferedSessions', () => {
  it('keeps the sessions of offered frameworks in order', () => {
    const sessions = [
      { id: '1', framework_id: 'LABOR_ETHIC' },
      { id: '2', framework_id: 'VN_LAW' },
      { id: '3', framework_id: null },
      { id: '4', framework_id: 'ZEL_AUDIT' },
      { id: '5', framework_id: 'CONSTRUCTION_CONTRACTOR' },
      { id: '6', framework_id: 'ZEL_VN_AUDIT' },
    ] as Session[];
    expect(filterOfferedSessions(sessions).map((s) => s.id)).toEqual(['1', '5', '6']);
  });
});

describe('framework sets', () => {
  // seeded, offered, construction
  it.each([
    ['ZEL_VN_AUDIT', true, true, false],
    ['LABOR_ETHIC', true, true, false],
    ['VN_LAW', true, false, false],
    ['CONSTRUCTION_LEGAL', true, true, true],
    ['CONSTRUCTION_SITE', true, true, true],
    ['CONSTRUCTION_CONTRACTOR', true, true, true],
    ['ZEL_AUDIT', false, false, false],
    ['construction_site', false, false, false],
    [null, false, false, false],
    [undefined, false, false, false],
  ])('%s: seeded %s, offered %s, construction %s', (id, seeded, offered, construction) => {
    expect([isSeededFramework(id), isOfferedFramework(id), isConstructionFramework(id)]).toEqual([
      seeded,
      offered,
      construction,
    ]);
  });
});

describe('frameworkLabel', () => {
  const t = (key: string, values?: TextValues) => translateIn(textTables, 'en', key, values);
  it.each([
    ['ZEL_VN_AUDIT', 'ZEL VN Audit'],
    ['ZEL_AUDIT', 'ZEL Audit'],
    ['LABOR_ETHIC', 'Labor & Ethic Audit'],
    ['CONSTRUCTION_LEGAL', 'Construction legal documents'],
    ['CONSTRUCTION_SITE', 'Site inspection'],
    ['CONSTRUCTION_CONTRACTOR', 'Vietnam legal compliance'],
    ['VN_LAW', 'Vietnam legal compliance'],
    [null, 'Vietnam legal compliance'],
    ['toString', 'Vietnam legal compliance'],
  ])('%s reads %s', (id, label) => {
    expect(frameworkLabel(id, t)).toBe(label);
  });
});
