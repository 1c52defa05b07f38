// The one road to the core: the window and the browser bridge both install this global.
type InvokeFn = (name: string, args: Record<string, unknown>) => Promise<unknown>;

declare global {
  interface Window {
    __KESTROVA_INVOKE__?: InvokeFn;
  }
}

// Resolves with the command's JSON reply; rejects with its error text.
export function invoke<T>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  const transport = window.__KESTROVA_INVOKE__;
  if (!transport) return Promise.reject('Kestrova transport is missing');
  return transport(name, args) as Promise<T>;
}

// A rejection that is the other side's answer: its error text. Such a call stored nothing (each
// command is one transaction). Anything else (the request failed, or its reply could not be
// read) may have been stored.
export const answeredWithError = (error: unknown): error is string => typeof error === 'string';
