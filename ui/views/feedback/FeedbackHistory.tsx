import type { FeedbackItem } from '../../api/records';
import { Badge } from '../../components/Badge';
import { Card } from '../../components/Card';
import { useI18n } from '../../i18n/useI18n';
import { createdDate, statusBadge } from './feedbackDisplay';

export function FeedbackHistory({ items }: { items: FeedbackItem[] }) {
  const { t } = useI18n();
  return (
    <Card variant="outlined" padding="lg" className="wcol-8">
      <h3>{t('feedback.history', { count: items.length })}</h3>
      <div className="feedback-view__list">
        {items.map((item) => {
          const badge = statusBadge(item.status);
          return (
            <div key={item.id} className="feedback-view__item">
              <div className="feedback-view__item-header">
                <span className="feedback-view__item-title">{item.title}</span>
                <Badge variant={badge.variant} size="sm">
                  {t(badge.labelKey)}
                </Badge>
              </div>
              {item.description && <p className="feedback-view__item-desc">{item.description}</p>}
              <span className="feedback-view__item-date">{createdDate(item.created_at)}</span>
            </div>
          );
        })}
      </div>
    </Card>
  );
}
