import type { SectionTexts } from './sectionTexts';

export const contextPanelTexts: SectionTexts = {
  vi: {
    'legalBasis.implementing': 'Hướng dẫn thi hành',
    'legalBasis.details': 'Chi tiết',
    'legalBasis.appliesTo': 'Áp dụng cho',
  },
  en: {
    'legalBasis.implementing': 'Implementing guidance',
    'legalBasis.details': 'Details',
    'legalBasis.appliesTo': 'Applies to',
  },
};
