import type { LegalRegister } from './legalBasis';

export interface RegisterSources {
  // The copy kept by the last catalog pack import, or null without one.
  loadLawsIndex: () => Promise<string | null>;
  fetchFn: typeof fetch;
}

export interface RegisterLoader {
  load: () => Promise<LegalRegister>;
  cached: () => LegalRegister | null;
}

export const registerLoadError = 'Không tải được danh mục văn bản pháp luật';

export function parseRegister(text: string): LegalRegister {
  const parsed: unknown = JSON.parse(text);
  const documents = (parsed as { documents?: unknown } | null)?.documents;
  if (!Array.isArray(documents)) throw new Error('not a legal register');
  return { documents: documents.filter((doc) => typeof doc === 'object' && doc !== null) };
}

// The imported copy first, the shipped file second; kept once read, asked for again after a failure.
export function createRegisterLoader(sources: RegisterSources): RegisterLoader {
  let register: LegalRegister | null = null;
  let pending: Promise<LegalRegister> | null = null;

  async function read(): Promise<LegalRegister> {
    try {
      const imported = await sources.loadLawsIndex();
      if (imported != null && imported !== '') return parseRegister(imported);
    } catch {
      // The shipped register below stands in for an unreadable imported copy.
    }
    const response = await sources.fetchFn('/catalog/laws-index.json');
    if (!response.ok) throw new Error(registerLoadError);
    return parseRegister(await response.text());
  }

  function load(): Promise<LegalRegister> {
    if (register) return Promise.resolve(register);
    pending ??= read().then(
      (loaded) => {
        register = loaded;
        return loaded;
      },
      (error: unknown) => {
        pending = null;
        throw error;
      },
    );
    return pending;
  }

  return { load, cached: () => register };
}
