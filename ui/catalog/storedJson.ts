// The JSON value of a text kept in the database; undefined for blank or unreadable text.
export function parseStoredJson(text: string | null | undefined): unknown {
  if (text == null || text.trim() === '') return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}
