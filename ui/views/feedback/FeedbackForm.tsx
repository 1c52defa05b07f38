import { useId } from 'react';
import { Button } from '../../components/Button';
import { Card } from '../../components/Card';
import { useI18n } from '../../i18n/useI18n';
import type { FeedbackCategory } from '../../stores/feedbackStore';
import { categoryOptions } from './feedbackDisplay';

export interface FeedbackFormProps {
  category: FeedbackCategory;
  title: string;
  description: string;
  submitting: boolean;
  canSubmit: boolean;
  onCategory: (category: FeedbackCategory) => void;
  onTitle: (title: string) => void;
  onDescription: (description: string) => void;
  onSubmit: () => void;
}

export function FeedbackForm(props: FeedbackFormProps) {
  const { t } = useI18n();
  const id = useId();
  return (
    <Card variant="outlined" padding="lg" className="wcol-8">
      <h3>{t('feedback.sendTitle')}</h3>
      <div className="feedback-view__form">
        <div className="feedback-view__field">
          <label htmlFor={`${id}-category`}>{t('feedback.category')}</label>
          <select
            id={`${id}-category`}
            className="feedback-view__select"
            value={props.category}
            onChange={(e) => props.onCategory(e.target.value as FeedbackCategory)}
          >
            {categoryOptions.map(({ value, labelKey }) => (
              <option key={value} value={value}>
                {t(labelKey)}
              </option>
            ))}
          </select>
        </div>
        <div className="feedback-view__field">
          <label htmlFor={`${id}-title`}>{t('feedback.titleLabel')}</label>
          <input
            id={`${id}-title`}
            type="text"
            className="feedback-view__input"
            placeholder={t('feedback.titlePlaceholderShort')}
            value={props.title}
            onChange={(e) => props.onTitle(e.target.value)}
          />
        </div>
        <div className="feedback-view__field">
          <label htmlFor={`${id}-description`}>{t('feedback.description')}</label>
          <textarea
            id={`${id}-description`}
            className="feedback-view__textarea"
            rows={4}
            placeholder={t('feedback.descPlaceholder')}
            value={props.description}
            onChange={(e) => props.onDescription(e.target.value)}
          />
        </div>
        <div>
          <Button variant="primary" loading={props.submitting} disabled={!props.canSubmit} onClick={props.onSubmit}>
            {t('feedback.submit')}
          </Button>
        </div>
      </div>
    </Card>
  );
}
