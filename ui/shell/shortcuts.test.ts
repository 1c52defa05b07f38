import { describe, expect, it } from 'vitest';
import { shortcutFor, type KeyPress } from './shortcuts';

const press = (key: string, more: Partial<KeyPress> = {}): KeyPress => ({
  key,
  ctrlKey: false,
  metaKey: false,
  inTextField: false,
  paletteOpen: false,
  ...more,
});
const ctrl = { ctrlKey: true };

describe('shortcutFor', () => {
  it.each([
    ['Ctrl+K', press('k', ctrl), { kind: 'togglePalette' }],
    ['Cmd+K', press('k', { metaKey: true }), { kind: 'togglePalette' }],
    ['Ctrl+K in a text field', press('k', { ...ctrl, inTextField: true }), { kind: 'togglePalette' }],
    ['Ctrl+K with the palette open', press('k', { ...ctrl, paletteOpen: true }), { kind: 'togglePalette' }],
    ['Ctrl+Shift+K', press('K', ctrl), null],
    ['K alone', press('k'), null],
    ['Escape with the palette open', press('Escape', { paletteOpen: true }), { kind: 'closePalette' }],
    ['Escape in the palette input', press('Escape', { paletteOpen: true, inTextField: true }), { kind: 'closePalette' }],
    ['Escape with the palette closed', press('Escape'), null],
    ['Ctrl+1', press('1', ctrl), { kind: 'view', view: 'home' }],
    ['Ctrl+2', press('2', ctrl), { kind: 'view', view: 'assessment-center' }],
    ['Ctrl+3', press('3', ctrl), { kind: 'view', view: 'dashboard' }],
    ['Cmd+4', press('4', { metaKey: true }), { kind: 'view', view: 'reports' }],
    ['Ctrl+5', press('5', ctrl), { kind: 'view', view: 'library' }],
    ['Ctrl+,', press(',', ctrl), { kind: 'view', view: 'settings' }],
    ['Ctrl+6', press('6', ctrl), null],
    ['Ctrl+1 in a text field', press('1', { ...ctrl, inTextField: true }), null],
    ['1 alone', press('1'), null],
    ['Ctrl+toString', press('toString', ctrl), null],
  ])('%s', (_name, keyPress, action) => {
    expect(shortcutFor(keyPress)).toEqual(action);
  });
});
