import { pickLabel } from '../i18n/i18n';
import { getLocale } from '../i18n/locale';
import type { Locale } from '../i18n/texts';
import type { CatalogCategory, CatalogDocument, CatalogItem } from './catalogTypes';

export function reportsInCategory(catalog: CatalogDocument, categoryCode: string): CatalogItem[] {
  return catalog.reports.filter((report) => report.categoryCode === categoryCode);
}

export function reportsInPart(catalog: CatalogDocument, partId: string): CatalogItem[] {
  return catalog.reports.filter((report) => report.part === partId);
}

// All categories without a part id; with one, those of that part and those of none.
export function categoriesInPart(catalog: CatalogDocument, partId?: string | null): CatalogCategory[] {
  if (partId == null) return catalog.categories;
  return catalog.categories.filter((category) => !category.part || category.part === partId);
}

export function categoryLabel(catalog: CatalogDocument, categoryCode: string, locale: Locale = getLocale()): string {
  const category = catalog.categories.find((c) => c.code === categoryCode);
  return category ? pickLabel(category.nameVi, category.nameEn, locale) : categoryCode;
}

export function reportTitle(report: CatalogItem, locale: Locale = getLocale()): string {
  return pickLabel(report.titleVi, report.titleEn, locale);
}

export function listOrEmpty<T>(list: T[] | null | undefined): T[] {
  return list ?? [];
}
