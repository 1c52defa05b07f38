import { useEffect, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { LegalRegister } from './legalBasis';
import { createRegisterLoader } from './legalRegister';

// Read once for the run of the page.
const registerLoader = createRegisterLoader({
  loadLawsIndex: () => commandApi.loadLawsIndex(),
  fetchFn: (input, init) => fetch(input, init),
});

export interface RegisterState {
  settled: boolean;
  register: LegalRegister | null;
}

// The legal register once it has loaded or failed; a failure is tried again at the next mount.
export function useLegalRegister(): RegisterState {
  const [state, setState] = useState<RegisterState>(() => {
    const register = registerLoader.cached();
    return { settled: register !== null, register };
  });
  useEffect(() => {
    if (registerLoader.cached()) return;
    let current = true;
    registerLoader.load().then(
      (register) => current && setState({ settled: true, register }),
      (error: unknown) => {
        console.error('[ContextPanel] Legal register load failed:', error);
        if (current) setState({ settled: true, register: null });
      },
    );
    return () => {
      current = false;
    };
  }, []);
  return state;
}
