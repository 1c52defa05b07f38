import type { DemoStatus } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import type { BusyAction } from './dataActions';

const offeredProfiles = ['factory', 'labor'];

export interface DemoCardProps {
  status: DemoStatus | null;
  profile: string;
  onProfile: (profile: string) => void;
  busy: BusyAction | null;
  onReinstall: () => void;
}

export function DemoCard({ status, profile, onProfile, busy, onReinstall }: DemoCardProps) {
  const { t } = useI18n();
  return (
    <div className="card">
      <h3>{t('settings.demo.title')}</h3>
      {status?.demo_mode && status.demo_profile && (
        <p className="data-section__demo-status">
          <strong>{t('settings.demo.statusLabel')}:</strong> {t(`onboarding.demo.${status.demo_profile}`)}
        </p>
      )}
      <p className="data-section__description">{t('settings.demo.description')}</p>
      <div className="demo-reinstall-options">
        {offeredProfiles.map((id) => (
          <label key={id} className="demo-reinstall-option">
            <input
              type="radio"
              name="demo-reinstall-profile"
              value={id}
              checked={profile === id}
              onChange={() => onProfile(id)}
            />
            {t(`onboarding.demo.${id}`)}
          </label>
        ))}
      </div>
      <button type="button" className="btn btn-secondary data-section__reinstall" disabled={busy !== null} onClick={onReinstall}>
        {busy === 'demo' ? t('settings.demo.reinstalling') : t('settings.demo.reinstall')}
      </button>
    </div>
  );
}
