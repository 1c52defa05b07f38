import { describe, expect, it } from 'vitest';
import type { EvidenceRow } from '../../api/records';
import { evidenceFilters, evidenceGroup, evidenceIcon, filterEvidence } from './evidenceTypes';

describe('type groups', () => {
  it.each([
    ['PDF', 'PDF', '📄'],
    ['IMAGE', 'IMAGE', '🖼'],
    ['WORD', 'OFFICE', '📊'],
    ['EXCEL', 'OFFICE', '📊'],
    ['TEXT', 'TEXT', '📝'],
    ['MARKDOWN', 'MARKDOWN', '📝'],
    ['VIDEO', 'VIDEO', '🎬'],
    ['HTML', 'OTHER', '📎'],
    ['SVG', 'OTHER', '📎'],
    ['FILE', 'OTHER', '📎'],
    [null, 'OTHER', '📎'],
    ['pdf', 'OTHER', '📎'],
    ['constructor', 'OTHER', '📎'],
  ])('%s is %s with %s', (type, group, icon) => {
    expect(evidenceGroup(type)).toBe(group);
    expect(evidenceIcon(type)).toBe(icon);
  });
});

describe('filters', () => {
  const rows = ['PDF', 'WORD', 'MARKDOWN', 'IMAGE', null].map((file_type, i) => ({ id: `e${i}`, file_type }) as EvidenceRow);
  const idsUnder = (filter: (typeof evidenceFilters)[number]) => filterEvidence(rows, filter).map((r) => r.id);

  it('offer ALL then the five groups with a button', () => {
    expect(evidenceFilters).toEqual(['ALL', 'PDF', 'IMAGE', 'OFFICE', 'VIDEO', 'TEXT']);
  });

  it.each([
    ['ALL', ['e0', 'e1', 'e2', 'e3', 'e4']],
    ['PDF', ['e0']],
    ['OFFICE', ['e1']],
    ['IMAGE', ['e3']],
    ['VIDEO', []],
    ['TEXT', []],
  ] as const)('%s shows %j', (filter, ids) => {
    expect(idsUnder(filter)).toEqual(ids);
  });

  it('list a MARKDOWN file under ALL only', () => {
    expect(evidenceFilters.filter((f) => idsUnder(f).includes('e2'))).toEqual(['ALL']);
  });
});
