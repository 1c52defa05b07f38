// Whether any alternative occurs in the text, ignoring letter case.
export function containsAny(text: string, alternatives: readonly string[]): boolean {
  const lower = text.toLowerCase();
  return alternatives.some((alternative) => lower.includes(alternative.toLowerCase()));
}

// The title and the legal references as one text, as the keyword rules read it.
export function ruleText(
  title: string | null | undefined,
  legalReferences: readonly string[] | null | undefined,
): string {
  return `${title ?? ''} ${(legalReferences ?? []).join(' ')}`;
}
