// One view's texts in both languages, merged into the shared table.
export interface SectionTexts {
  vi: Record<string, string>;
  en: Record<string, string>;
}
