import { en } from './en';
import { contextPanelTexts } from './sections/contextPanel';
import { evidenceManagerTexts } from './sections/evidenceManager';
import { exportPanelTexts } from './sections/exportPanel';
import { reportsTexts } from './sections/reports';
import { vi } from './vi';

export type Locale = 'vi' | 'en';
export type TextTable = Record<string, string>;
export type TextTables = Record<Locale, TextTable>;

const sections = [contextPanelTexts, evidenceManagerTexts, reportsTexts, exportPanelTexts];

export const textTables: TextTables = {
  vi: Object.assign({}, vi, ...sections.map((s) => s.vi)),
  en: Object.assign({}, en, ...sections.map((s) => s.en)),
};
