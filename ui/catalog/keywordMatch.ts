// The title and the legal references as one lower-case text, as the keyword rules read it.
export function ruleText(
  title: string | null | undefined,
  legalReferences: readonly string[] | null | undefined,
): string {
  return `${title ?? ''} ${(legalReferences ?? []).join(' ')}`.toLowerCase();
}

// Whether any alternative occurs in a text from ruleText, ignoring letter case.
export function containsAny(text: string, alternatives: readonly string[]): boolean {
  return alternatives.some((alternative) => text.includes(alternative.toLowerCase()));
}
