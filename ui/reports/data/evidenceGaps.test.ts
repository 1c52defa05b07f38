import { describe, expect, it } from 'vitest';
import { listEvidenceGaps } from './evidenceGaps';
import { answer, reportCatalog } from './testing/reportFixtures';

describe('listEvidenceGaps', () => {
  it('lists PASS items without evidence in catalog order with their Vietnamese title', () => {
    const catalog = reportCatalog([{ titleVi: 'Một' }, { titleVi: 'Hai' }, { titleVi: 'Ba' }, { titleVi: 'Bốn' }, {}]);
    const responses = [
      answer('K4', 'PASS'),
      answer('K1', 'PASS'),
      answer('K2', 'PASS'),
      answer('K3', 'FAIL'),
      answer('K5', 'N_A'),
      answer('OUTSIDE', 'PASS'),
    ];
    const evidenceCounts = new Map([
      ['K2', 1],
      ['K4', 0],
    ]);
    expect(listEvidenceGaps({ catalog, responses, evidenceCounts })).toEqual([
      { stableKey: 'K1', title: 'Một' },
      { stableKey: 'K4', title: 'Bốn' },
    ]);
  });
});
