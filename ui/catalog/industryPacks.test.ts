import { describe, expect, it } from 'vitest';
import type { CatalogItem } from './catalogTypes';
import { deriveIndustryTags, fallbackIndustryPacks, filterByIndustryPack } from './industryPacks';

describe('deriveIndustryTags', () => {
  it.each([
    ['no keyword', 'Sổ theo dõi', 'ATLD', [], ['GENERAL']],
    ['food', 'Giấy chứng nhận VSATTP', 'ATLD', [], ['GENERAL', 'FOOD']],
    ['rules add in table order, not text order', 'Kho lạnh và giàn giáo', 'ATLD', [], ['GENERAL', 'LOGISTICS', 'CONSTRUCTION', 'COLDCHAIN']],
    ['the references are read too', 'Báo cáo', 'ATLD', ['Thông tư về hoá chất'], ['GENERAL', 'CHEMICAL']],
    ['case is ignored', 'XE NÂNG', 'ATLD', [], ['GENERAL', 'LOGISTICS']],
    ['category CHEM', 'Sổ', 'CHEM', [], ['GENERAL', 'CHEMICAL']],
    ['category FIRE', 'Sổ', 'FIRE', [], ['GENERAL', 'CONSTRUCTION', 'LOGISTICS']],
    ['category ENV after the rules, without repeats', 'Nước thải nhà máy dệt', 'ENV', [], ['GENERAL', 'TEXTILE', 'FOOD', 'CHEMICAL']],
    ['absent references', 'Gỗ', 'ATLD', null, ['GENERAL', 'WOOD']],
  ])('%s', (_case, title, category, references, tags) => {
    expect(deriveIndustryTags(title, category, references)).toEqual(tags);
  });
});

describe('filterByIndustryPack', () => {
  const report = (stableKey: string, industryTags?: string[] | null): CatalogItem => ({
    stableKey,
    titleVi: stableKey,
    categoryCode: 'ATLD',
    industryTags,
  });
  const reports = [
    report('general', ['GENERAL']),
    report('food-only', ['FOOD']),
    report('wood-only', ['WOOD']),
    report('untagged'),
    report('null-tags', null),
  ];
  const packs = [...fallbackIndustryPacks.packs, { id: 'LISTED', nameVi: 'Có danh sách', stableKeys: ['wood-only', 'absent'] }];

  it.each([
    ['GENERAL keeps all', 'GENERAL', ['general', 'food-only', 'wood-only', 'untagged', 'null-tags']],
    ['a pack keeps its own tag and GENERAL, untagged counting as GENERAL', 'FOOD', ['general', 'food-only', 'untagged', 'null-tags']],
    ['an unknown pack keeps the GENERAL items', 'NONE', ['general', 'untagged', 'null-tags']],
    ['a pack with a key list keeps exactly those', 'LISTED', ['wood-only']],
  ])('%s', (_case, packId, kept) => {
    expect(filterByIndustryPack(reports, packId, packs).map((r) => r.stableKey)).toEqual(kept);
  });

  it('ignores an empty key list', () => {
    const emptyList = [{ id: 'FOOD', nameVi: 'Thực phẩm', stableKeys: [] }];
    expect(filterByIndustryPack(reports, 'FOOD', emptyList)).toHaveLength(4);
  });
});
