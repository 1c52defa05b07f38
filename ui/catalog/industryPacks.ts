import type { CatalogItem } from './catalogTypes';
import { containsAny, ruleText } from './keywordMatch';

export interface IndustryPack {
  id: string;
  nameVi: string;
  description?: string;
  stableKeys?: string[] | null;
  [member: string]: unknown;
}

export interface IndustryPackList {
  version: string;
  packs: IndustryPack[];
}

export const fallbackIndustryPacks: IndustryPackList = {
  version: '2.0.2-fallback',
  packs: [
    { id: 'GENERAL', nameVi: 'Chung — tất cả ngành', description: '126 hạng mục ZEL cơ bản' },
    { id: 'FOOD', nameVi: 'Thực phẩm', description: 'ATTP, VSATTP, môi trường liên quan TP' },
    { id: 'TEXTILE', nameVi: 'May mặc / Dệt', description: 'VSLĐ, hóa chất nhuộm, PCCC xưởng may' },
    { id: 'WOOD', nameVi: 'Gỗ / Chế biến gỗ', description: 'Bụi gỗ, PCCC, hóa chất bảo quản' },
    { id: 'CHEMICAL', nameVi: 'Hóa chất', description: 'MSDS, PCCC, môi trường hóa chất' },
    { id: 'LOGISTICS', nameVi: 'Logistics / Kho vận', description: 'ATVSLĐ kho, PCCC kho, vận tải' },
    { id: 'CONSTRUCTION', nameVi: 'Xây dựng', description: 'ATLD công trình, PCCC, môi trường' },
    { id: 'COLDCHAIN', nameVi: 'Kho lạnh', description: 'Thiết bị lạnh, kiểm định, VSATTP' },
  ],
};

export const industryKeywordRules: readonly { alternatives: readonly string[]; tags: readonly string[] }[] = [
  { alternatives: ['thực phẩm', 'vsattp', 'attp', 'an toàn thực phẩm'], tags: ['FOOD'] },
  { alternatives: ['may mặc', 'dệt', 'nhuộm', 'vải'], tags: ['TEXTILE'] },
  { alternatives: ['gỗ', 'bụi gỗ', 'chế biến gỗ'], tags: ['WOOD'] },
  { alternatives: ['hóa chất', 'msds', 'hoá chất'], tags: ['CHEMICAL'] },
  { alternatives: ['kho', 'logistics', 'vận tải', 'xe nâng'], tags: ['LOGISTICS'] },
  { alternatives: ['xây dựng', 'công trình', 'giàn giáo'], tags: ['CONSTRUCTION'] },
  { alternatives: ['kho lạnh', 'lạnh', 'cold'], tags: ['COLDCHAIN'] },
];

export const categoryIndustryTags: ReadonlyMap<string, readonly string[]> = new Map([
  ['CHEM', ['CHEMICAL']],
  ['FIRE', ['CONSTRUCTION', 'LOGISTICS', 'GENERAL']],
  ['ENV', ['FOOD', 'CHEMICAL', 'GENERAL']],
]);

// GENERAL, then the tags of the matching keyword rules, then those of the category; no repeats.
export function deriveIndustryTags(
  title: string | null | undefined,
  categoryCode: string,
  legalReferences: readonly string[] | null | undefined,
): string[] {
  const tags = new Set<string>(['GENERAL']);
  const text = ruleText(title, legalReferences);
  for (const rule of industryKeywordRules) {
    if (containsAny(text, rule.alternatives)) rule.tags.forEach((tag) => tags.add(tag));
  }
  categoryIndustryTags.get(categoryCode)?.forEach((tag) => tags.add(tag));
  return [...tags];
}

// A pack with its own key list keeps exactly those items; any other keeps the items tagged
// with it or with GENERAL.
export function filterByIndustryPack<T extends CatalogItem>(
  reports: T[],
  packId: string,
  packs: readonly IndustryPack[],
): T[] {
  if (packId === 'GENERAL') return reports;
  const keys = packs.find((pack) => pack.id === packId)?.stableKeys;
  if (Array.isArray(keys) && keys.length > 0) {
    const wanted = new Set(keys);
    return reports.filter((report) => wanted.has(report.stableKey));
  }
  return reports.filter((report) => {
    const tags = report.industryTags ?? ['GENERAL'];
    return tags.includes(packId) || tags.includes('GENERAL');
  });
}
