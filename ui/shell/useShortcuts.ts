import { useEffect } from 'react';
import { useAppStore } from '../stores/appStore';
import { useUiStore } from '../stores/uiStore';
import { isTextField, shortcutFor } from './shortcuts';

// One document listener for the shell's keys while the shell is shown.
export function useShortcuts() {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const ui = useUiStore.getState();
      const action = shortcutFor({
        key: event.key,
        ctrlKey: event.ctrlKey,
        metaKey: event.metaKey,
        inTextField: isTextField(event.target),
        paletteOpen: ui.commandPaletteOpen,
      });
      if (!action) return;
      if (action.kind === 'togglePalette') {
        event.preventDefault();
        ui.setCommandPaletteOpen(!ui.commandPaletteOpen);
      } else if (action.kind === 'closePalette') {
        ui.setCommandPaletteOpen(false);
      } else {
        event.preventDefault();
        useAppStore.getState().setView(action.view);
      }
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, []);
}
