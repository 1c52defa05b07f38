import { useI18n } from '../../i18n/useI18n';
import type { BusyAction } from './dataActions';

export function PackCard({ busy, onImport }: { busy: BusyAction | null; onImport: () => void }) {
  const { t } = useI18n();
  return (
    <div className="card">
      <h3>{t('settings.pack.title')}</h3>
      <p className="data-section__description">{t('settings.pack.description')}</p>
      <div className="btn-group">
        <button type="button" className="btn btn-secondary" disabled={busy !== null} onClick={onImport}>
          {busy === 'pack' ? t('settings.pack.importing') : t('settings.pack.import')}
        </button>
      </div>
    </div>
  );
}
