import type { SectionTexts } from './sectionTexts';

export const evidenceManagerTexts: SectionTexts = {
  vi: {
    'evidence.respondFirst': 'Hãy trả lời tiêu chí này trước khi đính kèm bằng chứng',
  },
  en: {
    'evidence.respondFirst': 'Respond to this requirement before attaching evidence',
  },
};
