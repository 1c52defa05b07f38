import type { BackupFileInfo } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { formatBackupSize, formatBackupTime } from './backupFormat';
import type { BusyAction } from './dataActions';

export interface BackupCardProps {
  backups: BackupFileInfo[];
  busy: BusyAction | null;
  onBackup: () => void;
  onRestore: (path?: string) => void;
}

export function BackupCard({ backups, busy, onBackup, onRestore }: BackupCardProps) {
  const { t, locale } = useI18n();
  const disabled = busy !== null;
  return (
    <div className="card">
      <h3>{t('settings.backup.title')}</h3>
      <p className="data-section__description">{t('settings.backup.description')}</p>
      <div className="btn-group">
        <button type="button" className="btn btn-secondary" disabled={disabled} onClick={onBackup}>
          {busy === 'backup' ? t('settings.backup.creating') : t('settings.backup.create')}
        </button>
        <button type="button" className="btn btn-outline" disabled={disabled} onClick={() => onRestore()}>
          {busy === 'restore' ? t('settings.backup.restoring') : t('settings.backup.restore')}
        </button>
      </div>
      {backups.length > 0 && (
        <div className="auto-backup-list">
          <h4>{t('settings.backup.autoHeading')}</h4>
          {backups.map((backup) => (
            <div key={backup.path} className="auto-backup-row">
              <div>
                <strong>{backup.fileName}</strong>
                <div className="auto-backup-meta">
                  {formatBackupTime(backup.modifiedAt, locale)} · {formatBackupSize(backup.sizeBytes)}
                </div>
              </div>
              <button
                type="button"
                className="btn btn-outline btn-sm"
                disabled={disabled}
                onClick={() => onRestore(backup.path)}
              >
                {t('settings.backup.restoreRow')}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
