import type { SectionTexts } from './sectionTexts';

export const reportsTexts: SectionTexts = { vi: {}, en: {} };
