import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { SearchIcon } from '../components/Icons';
import { useI18n } from '../i18n/useI18n';
import { useAppStore } from '../stores/appStore';
import { useUiStore } from '../stores/uiStore';
import { buildPaletteEntries, filterPalette, moveHighlight, type PaletteEntry } from './paletteEntries';

export function CommandPalette() {
  const hasOpenSession = useAppStore((s) => s.activeSessionId !== null);
  const catalog = useAppStore((s) => s.catalog);
  const setView = useAppStore((s) => s.setView);
  const setCommandPaletteOpen = useUiStore((s) => s.setCommandPaletteOpen);
  const setActiveRequirement = useUiStore((s) => s.setActiveRequirement);
  const openContextPanel = useUiStore((s) => s.openContextPanel);
  const { t, pickLabel } = useI18n();
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);
  const input = useRef<HTMLInputElement>(null);

  const entries = useMemo(
    () => buildPaletteEntries({ t, pickLabel, hasOpenSession, catalog }),
    [t, pickLabel, hasOpenSession, catalog],
  );
  const shown = useMemo(() => filterPalette(entries, query), [entries, query]);

  useEffect(() => input.current?.focus(), []);

  const close = () => setCommandPaletteOpen(false);
  const run = (entry: PaletteEntry) => {
    if (entry.action.kind === 'view') {
      setView(entry.action.view);
    } else {
      setActiveRequirement(entry.action.stableKey);
      openContextPanel('resources');
      setView('assessment');
    }
    close();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight((index) => moveHighlight(index, event.key === 'ArrowDown' ? 1 : -1, shown.length));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const entry = shown[highlight];
      if (entry) run(entry);
    }
  };

  return (
    <div className="command-palette-overlay" onClick={close}>
      <div className="command-palette" role="dialog" aria-modal="true" onClick={(event) => event.stopPropagation()}>
        <div className="command-palette__input-wrap">
          <SearchIcon size={16} />
          <input
            ref={input}
            className="command-palette__input"
            placeholder={t('nav.searchPlaceholder')}
            value={query}
            onChange={(event) => {
              setQuery(event.target.value);
              setHighlight(0);
            }}
            onKeyDown={onKeyDown}
          />
        </div>
        <div className="command-palette__list" role="listbox">
          {shown.length === 0 && <div className="command-palette__empty">{t('common.noResults')}</div>}
          {shown.map((entry, index) => (
            <button
              key={entry.id}
              type="button"
              role="option"
              aria-selected={index === highlight}
              className={index === highlight ? 'command-palette__item selected' : 'command-palette__item'}
              onClick={() => run(entry)}
            >
              <span className="command-palette__item-label">{entry.label}</span>
              {entry.hint && <span className="command-palette__item-hint">{entry.hint}</span>}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
