import type { SectionTexts } from './sectionTexts';

export const contextPanelTexts: SectionTexts = { vi: {}, en: {} };
