import { describe, expect, it } from 'vitest';
import type { CatalogItem } from './catalogTypes';
import { applyRiskWeighting } from './riskWeighting';

const item = (more: Partial<CatalogItem>): CatalogItem => ({
  stableKey: 'K::1',
  titleVi: 'Sổ theo dõi',
  categoryCode: 'OTHER',
  legalReferences: [],
  ...more,
});

describe('applyRiskWeighting', () => {
  it.each([
    ['a PCCC title in ATLD rises to the fire rule', { categoryCode: 'ATLD', titleVi: 'Phương án PCCC cơ sở' }, 9, 'CRITICAL'],
    ['ZEL-FILE without keywords keeps its default', { categoryCode: 'ZEL-FILE' }, 2, 'LOW'],
    ['FIRE without keywords', { categoryCode: 'FIRE' }, 8, 'CRITICAL'],
    ['CHEM without keywords', { categoryCode: 'CHEM' }, 7, 'HIGH'],
    ['VSLD without keywords', { categoryCode: 'VSLD' }, 4, 'MEDIUM'],
    ['ENV without keywords', { categoryCode: 'ENV' }, 3, 'MEDIUM'],
    ['a prefixed code takes the default', { categoryCode: 'LEGAL-ATLD' }, 3, 'MEDIUM'],
    ['another prefixed code takes the default', { categoryCode: 'CHK-FIRE' }, 3, 'MEDIUM'],
    ['case is ignored', { titleVi: 'KIỂM ĐỊNH thiết bị' }, 10, 'CRITICAL'],
    ['a keyword in the legal references counts', { legalReferences: ['QCVN về Nồi hơi'] }, 10, 'CRITICAL'],
    ['the highest rule wins, whatever the order', { titleVi: 'Môi trường và huấn luyện, tai nạn' }, 6, 'HIGH'],
    ['a lower rule never lowers the weight', { categoryCode: 'FIRE', titleVi: 'Nước thải' }, 8, 'CRITICAL'],
    ['a given weight without a risk takes the category risk', { categoryCode: 'VSLD', weight: 4 }, 4, 'MEDIUM'],
    ['a given weight without a risk may be raised', { categoryCode: 'VSLD', weight: 4, titleVi: 'Sự cố hóa chất' }, 8, 'CRITICAL'],
    ['a given weight above the rules stays', { weight: 12, riskCategory: null, titleVi: 'pccc' }, 12, 'CRITICAL'],
    ['a given risk without weight takes the default weight', { categoryCode: 'ENV', riskCategory: 'HIGH' }, 3, 'HIGH'],
    ['a given risk is only raised', { riskCategory: 'HIGH', titleVi: 'Huấn luyện và môi trường' }, 6, 'HIGH'],
    ['a risk word without a rank is kept', { riskCategory: 'SEVERE', titleVi: 'PCCC' }, 9, 'SEVERE'],
    ['an empty risk counts as none', { categoryCode: 'ATLD', riskCategory: '' }, 5, 'HIGH'],
  ])('%s', (_case, more, weight, riskCategory) => {
    const weighted = applyRiskWeighting(item(more));
    expect([weighted.weight, weighted.riskCategory]).toEqual([weight, riskCategory]);
  });

  it('gives an item with both a weight and a risk back as it is', () => {
    const given = item({ weight: 4, riskCategory: 'LOW', titleVi: 'PCCC' });
    expect(applyRiskWeighting(given)).toBe(given);
  });

  it('leaves the given item untouched', () => {
    const given = item({ categoryCode: 'FIRE' });
    applyRiskWeighting(given);
    expect(given).not.toHaveProperty('weight');
  });
});
