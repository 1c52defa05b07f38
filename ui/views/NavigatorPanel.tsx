import { useI18n } from '../i18n/useI18n';
import './panels/panels.css';

// The navigator column's frame until the checklist navigator takes it over.
export default function NavigatorPanel() {
  const { t } = useI18n();
  return (
    <div className="side-panel">
      <h2 className="side-panel__title">{t('navigator.title')}</h2>
      <p className="side-panel__empty">{t('common.noSession')}</p>
    </div>
  );
}
