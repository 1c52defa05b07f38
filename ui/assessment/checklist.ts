import type { ResponseRow } from '../api/records';
import { categoriesInPart, reportsInCategory, reportsInPart } from '../catalog/catalogAccessors';
import type { CatalogCategory, CatalogDocument, CatalogItem, CatalogPart } from '../catalog/catalogTypes';
import { activeParts, filterItems, scopeCategories, type NormalisedContext } from '../catalog/scopeEngine';
import type { FilterMode } from '../stores/sessionStore';
import { groupStatus, isFailing, type GroupStatus } from './assessment';

export const partsOf = (catalog: CatalogDocument): CatalogPart[] => catalog.catalog?.parts ?? [];

// Where the checklist opens: the first part, then its first category; a catalog without parts
// opens on its first category. A part or category the catalog does not hold counts as unset.
export function defaultPosition(
  catalog: CatalogDocument,
  partId: string | null,
  categoryCode: string | null,
): { partId: string | null; categoryCode: string | null } {
  const parts = partsOf(catalog);
  const knownPart = parts.some((p) => p.id === partId) ? partId : null;
  const knownCategory = catalog.categories.some((c) => c.code === categoryCode) ? categoryCode : null;
  const part = knownPart ?? parts[0]?.id ?? null;
  if (knownCategory !== null) return { partId: part, categoryCode: knownCategory };
  return { partId: part, categoryCode: categoriesInPart(catalog, part)[0]?.code ?? null };
}

// The part a chosen category belongs to: the first whose categories hold it.
export function partOfCategory(catalog: CatalogDocument, code: string): string | null {
  return partsOf(catalog).find((part) => categoriesInPart(catalog, part.id).some((c) => c.code === code))?.id ?? null;
}

export function categoryItems(
  catalog: CatalogDocument,
  categoryCode: string | null,
  context: NormalisedContext | null,
): CatalogItem[] {
  if (categoryCode === null) return [];
  return filterItems(reportsInCategory(catalog, categoryCode), context, catalog);
}

export interface ItemFilterInput {
  query: string;
  mode: FilterMode;
  answers: ReadonlyMap<string, Pick<ResponseRow, 'response'>>;
  evidenceCounts: Readonly<Record<string, number>>;
  label: (item: CatalogItem) => string;
}

// The search first (label or key containing the text, case aside), then the filter.
export function searchAndFilter(items: readonly CatalogItem[], input: ItemFilterInput): CatalogItem[] {
  const { query, mode, answers, evidenceCounts, label } = input;
  const needle = query.toLowerCase();
  const searched =
    query.trim() === ''
      ? items
      : items.filter(
          (item) => label(item).toLowerCase().includes(needle) || item.stableKey.toLowerCase().includes(needle),
        );
  switch (mode) {
    case 'UNANSWERED':
      return searched.filter((item) => !answers.has(item.stableKey));
    case 'NOT_MET':
      return searched.filter((item) => isFailing(answers.get(item.stableKey)?.response));
    case 'MISSING_EVIDENCE':
      return searched.filter(
        (item) => answers.get(item.stableKey)?.response === 'PASS' && (evidenceCounts[item.stableKey] ?? 0) === 0,
      );
    default:
      return [...searched];
  }
}

export type BadgeTone = 'success' | 'warning' | 'info' | 'default';

export interface NavigatorCategory {
  code: string;
  category: CatalogCategory;
  itemCount: number;
  tone: BadgeTone;
}

export interface NavigatorPart {
  id: string;
  part: CatalogPart;
  percent: number;
  tone: BadgeTone;
  categories: NavigatorCategory[];
}

const partTone: Record<GroupStatus, BadgeTone> = { complete: 'success', 'in-progress': 'warning', none: 'default' };

function answeredShare(keys: readonly string[], answers: ReadonlyMap<string, unknown>): number {
  if (keys.length === 0) return 0;
  return (keys.filter((key) => answers.has(key)).length / keys.length) * 100;
}

function navigatorCategory(
  catalog: CatalogDocument,
  category: CatalogCategory,
  context: NormalisedContext | null,
  answers: ReadonlyMap<string, ResponseRow>,
): NavigatorCategory {
  const keys = categoryItems(catalog, category.code, context).map((item) => item.stableKey);
  const share = answeredShare(keys, answers);
  const tone: BadgeTone = share >= 100 ? 'success' : share > 0 ? 'info' : 'default';
  return { code: category.code, category, itemCount: keys.length, tone };
}

// The navigator's parts in scope with their progress and categories.
export function navigatorParts(
  catalog: CatalogDocument,
  context: NormalisedContext | null,
  answers: ReadonlyMap<string, ResponseRow>,
  evidenceCounts: Readonly<Record<string, number>>,
): NavigatorPart[] {
  const active = activeParts(context, catalog);
  const parts = partsOf(catalog).filter((part) => active.has('ALL') || active.has(part.id));
  return parts.map((part) => {
    const keys = filterItems(reportsInPart(catalog, part.id), context, catalog).map((item) => item.stableKey);
    const categories = scopeCategories(categoriesInPart(catalog, part.id), context, catalog);
    return {
      id: part.id,
      part,
      percent: Math.round(answeredShare(keys, answers)),
      tone: partTone[groupStatus(keys, answers, evidenceCounts)],
      categories: categories.map((category) => navigatorCategory(catalog, category, context, answers)),
    };
  });
}

// For a catalog without parts: its categories in scope, at the top of the tree.
export function navigatorCategories(
  catalog: CatalogDocument,
  context: NormalisedContext | null,
  answers: ReadonlyMap<string, ResponseRow>,
): NavigatorCategory[] {
  return scopeCategories(catalog.categories, context, catalog).map((category) =>
    navigatorCategory(catalog, category, context, answers),
  );
}
