// Every value a workbook cell receives passes through here: a finite number stays a
// number, anything else becomes a plain string. The writer turns only objects into
// formulas or links, so text from users ("=...", "+...", "@...") is always stored as text.
export type PlainCellValue = string | number;

export function textValue(value: unknown): string {
  return value == null ? '' : String(value);
}

export function cellValue(value: unknown): PlainCellValue {
  return typeof value === 'number' && Number.isFinite(value) ? value : textValue(value);
}

// The company's fields print "—" when absent; an empty text stays empty.
export function textOrDash(value: string | null | undefined): string {
  return value ?? '—';
}
