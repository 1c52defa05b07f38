import type { CategoryStat, SessionStats } from '../../api/records';
import type { CatalogCategory } from '../../catalog/catalogTypes';
import type { RiskGaps } from '../reportTypes';

// One slice of a pie or donut; its colour belongs to its category, so an empty
// neighbour never shifts it.
export interface SliceEntry {
  name: string;
  value: number;
  colour: string;
}

export interface CategoryPoint {
  name: string;
  value: number;
}

export interface ResultLabels {
  positive: string;
  negative: string;
  na: string;
  unanswered: string;
}

const nonEmpty = (entries: SliceEntry[]) => entries.filter((entry) => entry.value !== 0);

export function resultSlices(stats: SessionStats, labels: ResultLabels): SliceEntry[] {
  return nonEmpty([
    { name: labels.positive, value: stats.yes_count, colour: '#2d6a4f' },
    { name: labels.negative, value: stats.no_count, colour: '#c62828' },
    { name: labels.na, value: stats.na_count, colour: '#5c6b7a' },
    { name: labels.unanswered, value: stats.unanswered, colour: '#e9a319' },
  ]);
}

export function riskSlices(gaps: RiskGaps): SliceEntry[] {
  return nonEmpty([
    { name: 'Nghiêm trọng (Critical)', value: gaps.critical, colour: '#c62828' },
    { name: 'Cao (High)', value: gaps.high, colour: '#e65100' },
    { name: 'Trung bình (Medium)', value: gaps.medium, colour: '#e9a319' },
    { name: 'Thấp (Low)', value: gaps.low, colour: '#5c6b7a' },
  ]);
}

// Category names are always the Vietnamese ones; an unknown code stands for itself.
export function categoryPoints(stats: readonly CategoryStat[], categories: readonly CatalogCategory[]): CategoryPoint[] {
  const names = new Map(categories.map((category) => [category.code, category.nameVi]));
  return stats.map((stat) => ({ name: names.get(stat.code) ?? stat.code, value: Math.round(stat.compliance_pct) }));
}

export const barName = (name: string) => name.slice(0, 20);

export const sliceSum = (entries: readonly SliceEntry[]) => entries.reduce((sum, entry) => sum + entry.value, 0);

// "name: value (share%)" on the slice itself.
export function sliceLabel(entry: SliceEntry, sum: number): string {
  const share = sum > 0 ? Math.round((entry.value / sum) * 100) : 0;
  return `${entry.name}: ${entry.value} (${share}%)`;
}

// The share in the table under a pie, one decimal.
export function shareText(value: number, sum: number): string {
  return sum > 0 ? `${((value / sum) * 100).toFixed(1)}%` : '—';
}
