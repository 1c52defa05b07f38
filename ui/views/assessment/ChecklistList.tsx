import { useVirtualizer } from '@tanstack/react-virtual';
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import type { ResponseRow } from '../../api/records';
import type { CatalogItem } from '../../catalog/catalogTypes';
import { useI18n } from '../../i18n/useI18n';
import type { ContextPanelTab } from '../../stores/shellTypes';
import { RequirementCard } from './RequirementCard';

export interface ChecklistListProps {
  // A new value brings the list back to its top.
  resetKey: string;
  items: CatalogItem[];
  answers: ReadonlyMap<string, ResponseRow>;
  evidenceCounts: Readonly<Record<string, number>>;
  onSelect: (stableKey: string) => void;
  onAnswer: (stableKey: string, value: string) => void;
  onContext: (stableKey: string, tab: ContextPanelTab) => void;
}

// Only the cards in view, and five on either side, are in the page; each is measured.
export function ChecklistList({ resetKey, items, answers, evidenceCounts, onSelect, onAnswer, onContext }: ChecklistListProps) {
  const { t } = useI18n();
  const scrollRef = useRef<HTMLDivElement>(null);
  const [openKeys, setOpenKeys] = useState<ReadonlySet<string>>(() => new Set());
  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => 88,
    overscan: 5,
    getItemKey: (index) => items[index].stableKey,
  });

  useEffect(() => {
    scrollRef.current?.scrollTo(0, 0);
  }, [resetKey]);

  const onToggle = useCallback(
    (stableKey: string) => {
      setOpenKeys((keys) => {
        const next = new Set(keys);
        if (!next.delete(stableKey)) next.add(stableKey);
        return next;
      });
      onSelect(stableKey);
    },
    [onSelect],
  );

  const onKeyDown = useCallback((event: KeyboardEvent<HTMLDivElement>, index: number) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    const target = index + (event.key === 'ArrowDown' ? 1 : -1);
    scrollRef.current?.querySelector<HTMLElement>(`[data-req-idx="${target}"]`)?.focus();
  }, []);

  return (
    <div ref={scrollRef} className="checklist-scroll">
      {items.length === 0 ? (
        <p className="checklist-empty">{t('checklist.noResults')}</p>
      ) : (
        <div role="list" className="checklist-list" style={{ height: virtualizer.getTotalSize() }}>
          {virtualizer.getVirtualItems().map((virtual) => {
            const item = items[virtual.index];
            return (
              <div
                key={virtual.key}
                data-index={virtual.index}
                ref={virtualizer.measureElement}
                className="checklist-row"
                style={{ transform: `translateY(${virtual.start}px)` }}
              >
                <RequirementCard
                  item={item}
                  index={virtual.index}
                  row={answers.get(item.stableKey)}
                  evidenceCount={evidenceCounts[item.stableKey] ?? 0}
                  open={openKeys.has(item.stableKey)}
                  onToggle={onToggle}
                  onAnswer={onAnswer}
                  onContext={onContext}
                  onKeyDown={onKeyDown}
                />
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
}
