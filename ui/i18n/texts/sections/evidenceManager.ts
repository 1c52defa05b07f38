import type { SectionTexts } from './sectionTexts';

export const evidenceManagerTexts: SectionTexts = { vi: {}, en: {} };
