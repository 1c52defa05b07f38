import type { Locale, TextTables } from './texts';

export type TextValues = Record<string, string | number>;
export type Translate = (key: string, values?: TextValues) => string;

const placeholder = /\{([A-Za-z0-9]+)\}/g;

// One pass over the original text: an inserted value is never scanned again.
export function fillPlaceholders(text: string, values?: TextValues): string {
  if (!values) return text;
  return text.replace(placeholder, (whole, name: string) =>
    Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole,
  );
}

// The language's text, else the Vietnamese one, else the key itself.
export function translateIn(tables: TextTables, locale: Locale, key: string, values?: TextValues): string {
  const text = tables[locale][key] ?? tables.vi[key] ?? key;
  return fillPlaceholders(text, values);
}
