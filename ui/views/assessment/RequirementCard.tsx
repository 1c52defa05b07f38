import { memo, type KeyboardEvent } from 'react';
import type { ResponseRow } from '../../api/records';
import type { CatalogItem } from '../../catalog/catalogTypes';
import { Badge, type BadgeVariant } from '../../components/Badge';
import { hasActionPlan } from '../../assessment/assessment';
import { useI18n } from '../../i18n/useI18n';
import { stripCatalogPrefix } from '../../reports/utils';
import type { ContextPanelTab } from '../../stores/shellTypes';

const answerValues = ['PASS', 'FAIL', 'PARTIAL', 'N_A'] as const;

const answerBadges: Record<string, { variant: BadgeVariant; key: string }> = {
  PASS: { variant: 'success', key: 'response.pass' },
  FAIL: { variant: 'danger', key: 'response.fail' },
  PARTIAL: { variant: 'warning', key: 'response.partial' },
  N_A: { variant: 'default', key: 'response.na' },
};

const contextButtons: { tab: ContextPanelTab; icon: string }[] = [
  { tab: 'resources', icon: '📖' },
  { tab: 'evidence', icon: '📷' },
  { tab: 'finding', icon: '🔍' },
  { tab: 'action', icon: '🔧' },
];

export interface RequirementCardProps {
  item: CatalogItem;
  index: number;
  row: ResponseRow | undefined;
  evidenceCount: number;
  open: boolean;
  onToggle: (stableKey: string) => void;
  onAnswer: (stableKey: string, value: string) => void;
  onContext: (stableKey: string, tab: ContextPanelTab) => void;
  onKeyDown: (event: KeyboardEvent<HTMLDivElement>, index: number) => void;
}

const hasText = (text: string | null | undefined) => text != null && text.trim() !== '';

export const RequirementCard = memo(function RequirementCard({
  item,
  index,
  row,
  evidenceCount,
  open,
  onToggle,
  onAnswer,
  onContext,
  onKeyDown,
}: RequirementCardProps) {
  const { t, pickLabel } = useI18n();
  const response = row?.response ?? '';
  const badge = answerBadges[response];
  const title = stripCatalogPrefix(pickLabel(item.titleVi, item.titleEn) || item.stableKey);
  const marked: Partial<Record<ContextPanelTab, boolean>> = {
    finding: hasText(row?.notes),
    action: hasActionPlan(row),
  };
  const notes = typeof item.notes === 'string' && item.notes !== '' ? item.notes : null;
  return (
    <div
      role="listitem"
      tabIndex={0}
      data-req-idx={index}
      className={`req-card${response ? ` status-${response.toLowerCase()}` : ''}${open ? ' req-card--open' : ''}`}
      onKeyDown={(event) => onKeyDown(event, index)}
    >
      <div className="req-card__header" onClick={() => onToggle(item.stableKey)}>
        <span className="req-card__index">{index + 1}</span>
        <span className="req-card__title">{title}</span>
        {evidenceCount > 0 && <Badge variant="brand">📎 {evidenceCount}</Badge>}
        {badge && <Badge variant={badge.variant}>{t(badge.key)}</Badge>}
      </div>
      {open && (
        <div className="req-card__body">
          {notes && <p className="req-card__notes">{notes}</p>}
          <div className="req-card__answers">
            {answerValues.map((value) => (
              <button
                key={value}
                type="button"
                className={`req-card__answer req-card__answer--${value.toLowerCase()}${response === value ? ' active' : ''}`}
                aria-pressed={response === value}
                onClick={() => onAnswer(item.stableKey, value)}
              >
                {t(answerBadges[value].key)}
              </button>
            ))}
          </div>
          <div className="req-card__context">
            {contextButtons.map(({ tab, icon }) => (
              <button
                key={tab}
                type="button"
                className={`req-card__context-btn${marked[tab] ? ' marked' : ''}`}
                onClick={() => onContext(item.stableKey, tab)}
              >
                {icon} {t(`context.${tab}`)}
              </button>
            ))}
          </div>
        </div>
      )}
    </div>
  );
});
