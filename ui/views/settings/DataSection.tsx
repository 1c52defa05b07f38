import { useEffect, useMemo, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { BackupFileInfo, DemoStatus } from '../../api/records';
import { askYesNo, chooseFile, chooseSavePath } from '../../api/shellDialogs';
import { useI18n } from '../../i18n/useI18n';
import { BackupCard } from './BackupCard';
import { importPack, loadBackups, makeBackup, reinstallDemo, restore, type BusyAction, type DataDeps, type DataLines } from './dataActions';
import { DemoCard } from './DemoCard';
import { PackCard } from './PackCard';

const noDemo: DemoStatus = { demo_mode: false, demo_profile: null };

// Starts afresh each time it is shown.
export function DataSection() {
  const { t } = useI18n();
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');
  const [busy, setBusy] = useState<BusyAction | null>(null);
  const [backups, setBackups] = useState<BackupFileInfo[]>([]);
  const [demoStatus, setDemoStatus] = useState<DemoStatus | null>(null);
  const [profile, setProfile] = useState('full');

  const deps: DataDeps = useMemo(
    () => ({ ...commandApi, chooseFile, chooseSavePath, askYesNo, t, now: () => new Date() }),
    [t],
  );
  const lines: DataLines = { setError, setSuccess, setBusy, setBackups };

  useEffect(() => {
    let live = true;
    void loadBackups(deps).then((list) => live && setBackups(list));
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    let live = true;
    commandApi.getDemoStatus().then(
      (status) => live && setDemoStatus(status),
      () => live && setDemoStatus(noDemo),
    );
    return () => {
      live = false;
    };
  }, [success]);

  return (
    <div className="data-section">
      {success && <div className="data-section__success">{success}</div>}
      {error && <p className="data-section__error">{error}</p>}
      <DemoCard
        status={demoStatus}
        profile={profile}
        onProfile={setProfile}
        busy={busy}
        onReinstall={() => reinstallDemo(deps, lines, profile)}
      />
      <PackCard busy={busy} onImport={() => importPack(deps, lines)} />
      <BackupCard
        backups={backups}
        busy={busy}
        onBackup={() => makeBackup(deps, lines)}
        onRestore={(path) => restore(deps, lines, path)}
      />
    </div>
  );
}
