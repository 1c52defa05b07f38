import type { PipelineApi } from '../catalogPipeline';
import { noLibraryApi } from './shippedFiles';

type Methods = { [K in keyof PipelineApi]: (...args: never[]) => Promise<unknown> };

// The pipeline's commands, each call written down as its name and its id argument.
export function mockCore(overrides: Partial<Methods> = {}) {
  const calls: string[] = [];
  const catalogTexts = new Map<string, string>();
  const api = {} as Record<string, (...args: unknown[]) => Promise<unknown>>;
  for (const [name, fallback] of Object.entries(noLibraryApi)) {
    api[name] = async (...args: unknown[]) => {
      const id =
        name === 'ensureFrameworkLibrary' || name === 'getLibraryForFramework' || name === 'loadLibraryCatalog'
          ? args[0]
          : null;
      calls.push(id == null ? name : `${name} ${String(id)}`);
      if (name === 'ensureFrameworkLibrary') catalogTexts.set(String(args[0]), String(args[1]));
      if (name === 'ensureOfficialLibrary') catalogTexts.set('VN_LAW', String(args[0]));
      const method =
        (overrides as Record<string, ((...a: unknown[]) => Promise<unknown>) | undefined>)[name] ?? fallback;
      return method(...(args as never[]));
    };
  }
  return { api: api as unknown as PipelineApi, calls, catalogTexts };
}

export const seedingCalls = [
  'ensureFrameworkLibrary ZEL_VN_AUDIT',
  'ensureFrameworkLibrary LABOR_ETHIC',
  'ensureFrameworkLibrary CONSTRUCTION_LEGAL',
  'ensureFrameworkLibrary CONSTRUCTION_SITE',
  'ensureOfficialLibrary',
  'ensureFrameworkLibrary CONSTRUCTION_CONTRACTOR',
];

// Rejects the first call with the text, as the core does, then answers with the reply.
export function failingOnce<T>(text: string, reply: T) {
  let failed = false;
  return async () => {
    if (failed) return reply;
    failed = true;
    throw text;
  };
}
