import { describe, expect, it, vi } from 'vitest';
import { createRegisterLoader, parseRegister, registerLoadError } from './legalRegister';

const imported = JSON.stringify({ documents: [{ code: 'IMPORTED' }] });
const shipped = JSON.stringify({ documents: [{ code: 'SHIPPED' }] });

const answer = (status: number, body = shipped) => new Response(body, { status });

function setUp(lawsIndex: () => Promise<string | null>, responses: (() => Response)[] = [() => answer(200)]) {
  const loadLawsIndex = vi.fn(lawsIndex);
  let call = 0;
  const fetchFn = vi.fn(async (_input: RequestInfo | URL) => responses[Math.min(call++, responses.length - 1)]());
  const loader = createRegisterLoader({ loadLawsIndex, fetchFn: fetchFn as unknown as typeof fetch });
  return { loader, loadLawsIndex, fetchFn };
}

const codes = (register: { documents: { code?: unknown }[] }) => register.documents.map((doc) => doc.code);

describe('the legal register loader', () => {
  it.each([
    ['the imported copy', async () => imported, ['IMPORTED'], 0],
    ['the shipped file without an imported copy', async () => null, ['SHIPPED'], 1],
    ['the shipped file for an empty imported text', async () => '', ['SHIPPED'], 1],
    ['the shipped file when the command fails', async () => Promise.reject(new Error('Lỗi đọc')), ['SHIPPED'], 1],
    ['the shipped file when the imported copy is not JSON', async () => '{broken', ['SHIPPED'], 1],
    ['the shipped file when the imported copy has no document list', async () => '{"documents":{}}', ['SHIPPED'], 1],
  ])('reads %s', async (_name, lawsIndex, expected, fetches) => {
    const { loader, fetchFn } = setUp(lawsIndex);
    expect(codes(await loader.load())).toEqual(expected);
    expect(fetchFn).toHaveBeenCalledTimes(fetches);
    if (fetches) expect(fetchFn.mock.calls[0][0]).toBe('/catalog/laws-index.json');
  });

  it('reads once for the run and answers the cached register afterwards', async () => {
    const { loader, loadLawsIndex } = setUp(async () => imported);
    expect(loader.cached()).toBeNull();
    const first = await loader.load();
    expect(await loader.load()).toBe(first);
    expect(loader.cached()).toBe(first);
    expect(loadLawsIndex).toHaveBeenCalledTimes(1);
  });

  it('shares one read between loads that start together', async () => {
    const { loader, loadLawsIndex } = setUp(async () => imported);
    const [a, b] = await Promise.all([loader.load(), loader.load()]);
    expect(a).toBe(b);
    expect(loadLawsIndex).toHaveBeenCalledTimes(1);
  });

  it('fails with the fixed text on a non-OK answer and tries again at the next load', async () => {
    const { loader, loadLawsIndex, fetchFn } = setUp(async () => null, [() => answer(404, 'missing'), () => answer(200)]);
    await expect(loader.load()).rejects.toThrow(registerLoadError);
    expect(loader.cached()).toBeNull();
    expect(codes(await loader.load())).toEqual(['SHIPPED']);
    expect([loadLawsIndex.mock.calls.length, fetchFn.mock.calls.length]).toEqual([2, 2]);
  });

  it('keeps no register when the shipped file is unreadable', async () => {
    const { loader } = setUp(async () => null, [() => answer(200, 'not json')]);
    await expect(loader.load()).rejects.toThrow();
    expect(loader.cached()).toBeNull();
  });
});

describe('parseRegister', () => {
  it('keeps the document objects and drops other entries', () => {
    expect(codes(parseRegister('{"documents":[{"code":"A"},null,"x",{"code":"B"}]}'))).toEqual(['A', 'B']);
  });

  it.each(['null', '[]', '{"documents":null}'])('refuses %s', (text) => {
    expect(() => parseRegister(text)).toThrow('not a legal register');
  });
});
