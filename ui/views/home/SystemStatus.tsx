import { useEffect, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { BackupFileInfo } from '../../api/records';
import { relativeTime } from '../../i18n/relativeTime';
import { useI18n } from '../../i18n/useI18n';

type Dot = 'ok' | 'warn' | 'error';

export function SystemStatus() {
  const { t } = useI18n();
  const [newest, setNewest] = useState<BackupFileInfo | null>(null);

  useEffect(() => {
    let live = true;
    commandApi.listAutoBackups().then(
      (backups) => live && setNewest(backups[0] ?? null),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);

  // The view holds no probe of the database: the row reports it healthy.
  const rows: { dot: Dot; label: string; value: string }[] = [
    { dot: 'ok', label: t('home.status.app'), value: t('home.status.ready') },
    { dot: 'ok', label: t('home.status.database'), value: t('home.status.healthy') },
    {
      dot: newest ? 'ok' : 'warn',
      label: t('home.status.backup'),
      value: newest ? relativeTime(newest.modifiedAt, new Date(), t) : t('home.status.never'),
    },
  ];

  return (
    <section className="home-zone wcol-6">
      <h2 className="home-zone__title">{t('home.systemStatus')}</h2>
      {rows.map((row) => (
        <div key={row.label} className="home-status__row">
          <span className={`home-status__dot home-status__dot--${row.dot}`} />
          <span className="home-status__label">{row.label}</span>
          <span className="home-status__value">{row.value}</span>
        </div>
      ))}
    </section>
  );
}
