export type ShortcutAction =
  | { kind: 'togglePalette' }
  | { kind: 'closePalette' }
  | { kind: 'view'; view: string };

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  inTextField: boolean;
  paletteOpen: boolean;
}

const viewKeys: Record<string, string> = {
  '1': 'home',
  '2': 'assessment-center',
  '3': 'dashboard',
  '4': 'reports',
  '5': 'library',
  ',': 'settings',
};

// What a key press on the page does, tested in the shell's order; null leaves the key alone.
export function shortcutFor(press: KeyPress): ShortcutAction | null {
  const withCommand = press.ctrlKey || press.metaKey;
  if (withCommand && press.key === 'k') return { kind: 'togglePalette' };
  if (press.key === 'Escape' && press.paletteOpen) return { kind: 'closePalette' };
  if (press.inTextField || !withCommand) return null;
  const view = Object.prototype.hasOwnProperty.call(viewKeys, press.key) ? viewKeys[press.key] : undefined;
  return view ? { kind: 'view', view } : null;
}

// Inputs, text areas, selection lists and editable elements keep their keys.
export function isTextField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  const tag = target.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || target.isContentEditable;
}
