import type { CatalogItem } from './catalogTypes';
import { containsAny, ruleText } from './keywordMatch';

export interface RiskWeight {
  weight: number;
  riskCategory: string;
}

// Keyed by the VN_LAW category codes; prefixed codes of other catalogs take the default.
export const categoryRiskDefaults: ReadonlyMap<string, RiskWeight> = new Map([
  ['FIRE', { weight: 8, riskCategory: 'CRITICAL' }],
  ['CHEM', { weight: 7, riskCategory: 'HIGH' }],
  ['ATLD', { weight: 5, riskCategory: 'HIGH' }],
  ['VSLD', { weight: 4, riskCategory: 'MEDIUM' }],
  ['ENV', { weight: 3, riskCategory: 'MEDIUM' }],
  ['ZEL-FILE', { weight: 2, riskCategory: 'LOW' }],
]);

export const otherCategoryRisk: RiskWeight = { weight: 3, riskCategory: 'MEDIUM' };

export const riskKeywordRules: readonly (RiskWeight & { alternatives: readonly string[] })[] = [
  { alternatives: ['nồi hơi', 'kiểm định', 'pressure', 'thiết bị áp lực'], weight: 10, riskCategory: 'CRITICAL' },
  { alternatives: ['pccc', 'chữa cháy', 'phòng cháy'], weight: 9, riskCategory: 'CRITICAL' },
  { alternatives: ['hóa chất', 'msds', 'độc hại'], weight: 8, riskCategory: 'CRITICAL' },
  { alternatives: ['huấn luyện', 'đào tạo an toàn'], weight: 6, riskCategory: 'HIGH' },
  { alternatives: ['tai nạn', 'sự cố'], weight: 5, riskCategory: 'HIGH' },
  { alternatives: ['môi trường', 'nước thải', 'khí thải'], weight: 4, riskCategory: 'MEDIUM' },
];

export const riskRank: ReadonlyMap<string, number> = new Map([
  ['CRITICAL', 4],
  ['HIGH', 3],
  ['MEDIUM', 2],
  ['LOW', 1],
]);

// Completes an item's weight and risk from its category and the keyword rules; the rules only
// ever raise them, and a risk word without a rank is kept as the item gives it.
export function applyRiskWeighting<T extends CatalogItem>(report: T): T {
  const givenRisk = typeof report.riskCategory === 'string' && report.riskCategory !== '' ? report.riskCategory : null;
  if (report.weight != null && givenRisk !== null) return report;
  const fallback = categoryRiskDefaults.get(report.categoryCode) ?? otherCategoryRisk;
  let weight = report.weight ?? fallback.weight;
  let riskCategory = givenRisk ?? fallback.riskCategory;
  const text = ruleText(report.titleVi, report.legalReferences);
  for (const rule of riskKeywordRules) {
    if (!containsAny(text, rule.alternatives)) continue;
    weight = Math.max(weight, rule.weight);
    const rank = riskRank.get(riskCategory);
    if (rank !== undefined && (riskRank.get(rule.riskCategory) ?? 0) > rank) riskCategory = rule.riskCategory;
  }
  return { ...report, weight, riskCategory };
}
