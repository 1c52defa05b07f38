import { inspectionTemplates, type InspectionTemplate } from './constructionChoices';

export interface TemplateItem {
  stableKey: string;
  part?: string | null;
}

// The third "::" segment of a stable key, the category it was written with.
export function keyCategorySegment(stableKey: string): string | null {
  const segments = stableKey.split('::');
  return segments.length >= 3 ? segments[2] : null;
}

function findInspectionTemplate(templateId: string): InspectionTemplate {
  return inspectionTemplates.find((template) => template.id === templateId) ?? inspectionTemplates[0];
}

// The items a template keeps, by the category in their key or by their part; the full
// checklist, CUSTOM and unknown templates keep everything.
export function filterByTemplate<T extends TemplateItem>(items: T[], templateId: string): T[] {
  if (templateId === 'FULL_CHECKLIST' || templateId === 'CUSTOM') return items;
  const { filterCategories = [], filterParts = [] } = findInspectionTemplate(templateId);
  if (filterCategories.length === 0 && filterParts.length === 0) return items;
  return items.filter((item) => {
    const segment = keyCategorySegment(item.stableKey);
    const byCategory = segment !== null && filterCategories.some((category) => segment.includes(category));
    const byPart = item.part != null && item.part !== '' && filterParts.includes(item.part);
    return byCategory || byPart;
  });
}

export function templatesForAssessmentType(assessmentType: string): InspectionTemplate[] {
  return inspectionTemplates.filter((template) => template.applicableTo.includes(assessmentType));
}
