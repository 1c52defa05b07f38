import type { FileFilter } from '../../api/shellDialogs';
import type { BackupFileInfo, DemoInstallResult, PackImportResult } from '../../api/records';
import type { Translate } from '../../i18n/translate';
import { defaultBackupName } from './backupFormat';

export type BusyAction = 'pack' | 'backup' | 'restore' | 'demo';

export interface DataDeps {
  importCatalogPack: (path: string) => Promise<PackImportResult>;
  createBackup: (destPath: string) => Promise<string>;
  restoreBackup: (sourcePath: string) => Promise<unknown>;
  reinstallDemoDataset: (profile: string) => Promise<DemoInstallResult>;
  listAutoBackups: () => Promise<BackupFileInfo[]>;
  chooseFile: (filters: FileFilter[]) => Promise<string | null>;
  chooseSavePath: (defaultPath: string, filters: FileFilter[]) => Promise<string | null>;
  askYesNo: (question: string) => Promise<boolean>;
  t: Translate;
  now: () => Date;
}

export interface DataLines {
  setError: (text: string) => void;
  setSuccess: (text: string) => void;
  setBusy: (action: BusyAction | null) => void;
  setBackups: (backups: BackupFileInfo[]) => void;
}

const packFilter: FileFilter[] = [{ name: 'ZEL Catalog Pack', extensions: ['zel-pack', 'zip'] }];
const backupFilter: FileFilter[] = [{ name: 'ZEL Backup', extensions: ['zip'] }];

export function loadBackups(deps: Pick<DataDeps, 'listAutoBackups'>): Promise<BackupFileInfo[]> {
  return deps.listAutoBackups().catch(() => []);
}

// Runs one action of the data section: every failure lands in the error line as its text.
async function guarded(lines: DataLines, busy: BusyAction, work: (startBusy: () => void) => Promise<void>) {
  let started = false;
  try {
    await work(() => {
      started = true;
      lines.setBusy(busy);
    });
  } catch (error) {
    lines.setError(String(error));
  } finally {
    if (started) lines.setBusy(null);
  }
}

export function importPack(deps: DataDeps, lines: DataLines): Promise<void> {
  lines.setError('');
  lines.setSuccess('');
  return guarded(lines, 'pack', async (startBusy) => {
    const path = await deps.chooseFile(packFilter);
    if (!path) return;
    startBusy();
    lines.setSuccess((await deps.importCatalogPack(path)).message);
  });
}

export function makeBackup(deps: DataDeps, lines: DataLines): Promise<void> {
  lines.setError('');
  return guarded(lines, 'backup', async (startBusy) => {
    const path = await deps.chooseSavePath(defaultBackupName(deps.now()), backupFilter);
    if (!path) return;
    startBusy();
    const written = await deps.createBackup(path);
    lines.setSuccess(deps.t('settings.backup.created', { path: written }));
  });
}

// Restores from the given archive, or from one the user picks when none is given.
export async function restore(deps: DataDeps, lines: DataLines, sourcePath?: string): Promise<void> {
  if (!(await deps.askYesNo(deps.t('settings.backup.confirmRestore')))) return;
  lines.setError('');
  return guarded(lines, 'restore', async (startBusy) => {
    const path = sourcePath ?? (await deps.chooseFile(backupFilter));
    if (!path) return;
    startBusy();
    await deps.restoreBackup(path);
    lines.setSuccess(deps.t('settings.backup.restored'));
    lines.setBackups(await loadBackups(deps));
  });
}

export async function reinstallDemo(deps: DataDeps, lines: DataLines, profile: string): Promise<void> {
  if (!(await deps.askYesNo(deps.t('settings.demo.confirm')))) return;
  lines.setError('');
  lines.setSuccess('');
  return guarded(lines, 'demo', async (startBusy) => {
    startBusy();
    await deps.reinstallDemoDataset(profile);
    lines.setSuccess(deps.t('settings.demo.done', { profile }));
  });
}
