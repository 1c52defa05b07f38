import { useI18n } from '../../i18n/useI18n';
import './AssessmentWorkspace.css';

// Stands where a session's answers will show: that they are loading, or why they could not be read.
export function AnswersLoading({ failure, className }: { failure: string | null; className: string }) {
  const { t } = useI18n();
  if (failure !== null) {
    return (
      <p className={`${className} answers-load-failed`} role="alert">
        {t('checklist.answersLoadFailed', { error: failure })}
      </p>
    );
  }
  return (
    <p className={className} role="status">
      {t('checklist.loadingAnswers')}
    </p>
  );
}
