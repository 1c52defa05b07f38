import { Card } from '../../components/Card';
import { useI18n } from '../../i18n/useI18n';
import { useAppStore } from '../../stores/appStore';

export function CompanySection() {
  const company = useAppStore((s) => s.company);
  const { t } = useI18n();
  return (
    <Card variant="outlined">
      <h3 className="settings-view__heading">{t('settings.company')}</h3>
      {company ? (
        <div className="settings-view__company">
          <p>
            <strong>{t('settings.companyName')}:</strong> {company.name}
          </p>
          <p>
            <strong>{t('settings.companyPhone')}:</strong> {company.phone || '-'}
          </p>
        </div>
      ) : (
        <p className="settings-view__empty">{t('settings.noCompany')}</p>
      )}
    </Card>
  );
}
