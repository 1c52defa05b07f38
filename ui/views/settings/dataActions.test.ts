import { describe, expect, it } from 'vitest';
import { textTables } from '../../i18n/texts';
import { translateIn, type TextValues } from '../../i18n/translate';
import { formatBackupSize, defaultBackupName } from './backupFormat';
import { importPack, makeBackup, reinstallDemo, restore, type DataDeps, type DataLines } from './dataActions';

const backup = { path: '/b/backup-1.zip', fileName: 'backup-1.zip', modifiedAt: '2026-07-01T00:00:00+00:00', sizeBytes: 10, auto: true };

// Every call of the section, in order, as a line of text.
function harness(over: Partial<DataDeps> = {}) {
  const log: string[] = [];
  const record =
    <T,>(name: string, answer: T) =>
    async (...args: unknown[]) => {
      log.push(`${name} ${JSON.stringify(args)}`);
      return answer;
    };
  const deps: DataDeps = {
    importCatalogPack: record('importCatalogPack', { message: 'Đã nhập gói 2.0', pack_version: '2.0', changelog_count: 1 }),
    createBackup: record('createBackup', '/home/u/ZEL_Backup_2026-12-31.zip'),
    restoreBackup: record('restoreBackup', null),
    reinstallDemoDataset: record('reinstallDemoDataset', {} as never),
    listAutoBackups: record('listAutoBackups', [backup]),
    chooseFile: record('chooseFile', '/picked.zip'),
    chooseSavePath: record('chooseSavePath', '/saved.zip'),
    askYesNo: record('askYesNo', true),
    t: (key: string, values?: TextValues) => translateIn(textTables, 'vi', key, values),
    now: () => new Date('2026-12-31T16:30:00Z'),
    ...over,
  };
  const lines: DataLines = {
    setError: (text) => log.push(`error ${text}`),
    setSuccess: (text) => log.push(`success ${text}`),
    setBusy: (action) => log.push(`busy ${action}`),
    setBackups: (list) => log.push(`backups ${list.length}`),
  };
  return { deps, lines, log, record };
}

const rejecting = (text: string) => async () => Promise.reject(text);

describe('importPack', () => {
  it('imports the chosen pack and shows its message', async () => {
    const { deps, lines, log } = harness();
    await importPack(deps, lines);
    expect(log).toEqual([
      'error ',
      'success ',
      'chooseFile [[{"name":"ZEL Catalog Pack","extensions":["zel-pack","zip"]}]]',
      'busy pack',
      'importCatalogPack ["/picked.zip"]',
      'success Đã nhập gói 2.0',
      'busy null',
    ]);
  });

  it('stops when the dialog is cancelled', async () => {
    const { deps, lines, log, record } = harness();
    deps.chooseFile = record('chooseFile', null);
    await importPack(deps, lines);
    expect(log.at(-1)).toMatch(/^chooseFile/);
  });

  it('shows the core error text unchanged, the success line cleared', async () => {
    const { deps, lines, log } = harness({ importCatalogPack: rejecting('Chữ ký gói không hợp lệ.') });
    await importPack(deps, lines);
    expect(log.slice(-3)).toEqual(['busy pack', 'error Chữ ký gói không hợp lệ.', 'busy null']);
    expect(log.filter((l) => l.startsWith('success'))).toEqual(['success ']);
  });
});

describe('makeBackup', () => {
  it('proposes the UTC date and shows the written path', async () => {
    const { deps, lines, log } = harness({ now: () => new Date('2026-12-31T23:30:00+07:00') });
    await makeBackup(deps, lines);
    expect(log).toEqual([
      'error ',
      'chooseSavePath ["ZEL_Backup_2026-12-31.zip",[{"name":"ZEL Backup","extensions":["zip"]}]]',
      'busy backup',
      'createBackup ["/saved.zip"]',
      'success Đã sao lưu: /home/u/ZEL_Backup_2026-12-31.zip',
      'busy null',
    ]);
  });

  it('keeps the success line when the backup fails', async () => {
    const { deps, lines, log } = harness({ createBackup: rejecting('Permission denied') });
    await makeBackup(deps, lines);
    expect(log).not.toContain('success ');
    expect(log).toContain('error Permission denied');
  });
});

describe('restore', () => {
  it('asks first and, on a no, neither opens the dialog nor restores', async () => {
    const { deps, lines, log, record } = harness();
    deps.askYesNo = record('askYesNo', false);
    await restore(deps, lines);
    expect(log).toEqual(['askYesNo ["Khôi phục sẽ ghi đè dữ liệu hiện tại. Tiếp tục?"]']);
  });

  it('restores the chosen archive and reads the backup list again', async () => {
    const { deps, lines, log } = harness();
    await restore(deps, lines);
    expect(log.slice(1)).toEqual([
      'error ',
      'chooseFile [[{"name":"ZEL Backup","extensions":["zip"]}]]',
      'busy restore',
      'restoreBackup ["/picked.zip"]',
      'success Đã khôi phục — khởi động lại app để áp dụng đầy đủ.',
      'listAutoBackups []',
      'backups 1',
      'busy null',
    ]);
  });

  it('restores an automatic backup without a dialog', async () => {
    const { deps, lines, log } = harness();
    await restore(deps, lines, backup.path);
    expect(log.some((l) => l.startsWith('chooseFile'))).toBe(false);
    expect(log).toContain('restoreBackup ["/b/backup-1.zip"]');
  });

  it('shows the archive error and keeps the success line', async () => {
    const { deps, lines, log } = harness({ restoreBackup: rejecting('Invalid checksum') });
    await restore(deps, lines, backup.path);
    expect(log.slice(-2)).toEqual(['error Invalid checksum', 'busy null']);
    expect(log.some((l) => l.startsWith('success'))).toBe(false);
  });

  it('takes a failed list after the restore as an empty one', async () => {
    const { deps, lines, log } = harness({ listAutoBackups: rejecting('gone') });
    await restore(deps, lines, backup.path);
    expect(log).toContain('backups 0');
    expect(log.some((l) => l.startsWith('error gone'))).toBe(false);
  });
});

describe('reinstallDemo', () => {
  it('installs the profile given and names it', async () => {
    const { deps, lines, log } = harness();
    await reinstallDemo(deps, lines, 'full');
    expect(log.slice(1)).toEqual([
      'error ',
      'success ',
      'busy demo',
      'reinstallDemoDataset ["full"]',
      'success Đã cài lại demo — profile: full',
      'busy null',
    ]);
  });

  it('does nothing on a no', async () => {
    const { deps, lines, log, record } = harness();
    deps.askYesNo = record('askYesNo', false);
    await reinstallDemo(deps, lines, 'factory');
    expect(log).toHaveLength(1);
  });

  it('shows the refusal text', async () => {
    const { deps, lines, log } = harness({ reinstallDemoDataset: rejecting('Profile trống — không cần cài demo.') });
    await reinstallDemo(deps, lines, 'production');
    expect(log.slice(-2)).toEqual(['error Profile trống — không cần cài demo.', 'busy null']);
  });
});

describe('formatBackupSize and defaultBackupName', () => {
  it.each([
    [0, '0.0 KB'],
    [1536, '1.5 KB'],
    [1_048_575, '1024.0 KB'],
    [1_048_576, '1.0 MB'],
    [5_347_737, '5.1 MB'],
  ])('%i bytes read %s', (bytes, text) => {
    expect(formatBackupSize(bytes)).toBe(text);
  });

  it('uses the UTC date of the moment', () => {
    expect(defaultBackupName(new Date('2026-12-31T23:30:00+07:00'))).toBe('ZEL_Backup_2026-12-31.zip');
    expect(defaultBackupName(new Date('2027-01-01T06:59:00+07:00'))).toBe('ZEL_Backup_2026-12-31.zip');
    expect(defaultBackupName(new Date('2027-01-01T07:00:00+07:00'))).toBe('ZEL_Backup_2027-01-01.zip');
  });
});
