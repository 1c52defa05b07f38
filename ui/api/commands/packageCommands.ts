import type { ExportPackageInput, ExportProjectPackageInput, ImportWorkspaceInput } from '../inputs';
import type { BackupFileInfo, ExportReadiness, WorkspaceImportResult } from '../records';
import { invoke } from '../transport';

export const packageCommands = {
  createBackup: (destPath: string) => invoke<string>('cmd_create_backup', { destPath }),
  restoreBackup: (sourcePath: string) => invoke<null>('cmd_restore_backup', { sourcePath }),
  listAutoBackups: () => invoke<BackupFileInfo[]>('cmd_list_auto_backups'),
  validateExport: (sessionId: string) => invoke<ExportReadiness>('cmd_validate_export', { sessionId }),
  exportAssessmentPackage: (input: ExportPackageInput) => invoke<string>('cmd_export_assessment_package', { input }),
  exportConstructionProjectPackage: (input: ExportProjectPackageInput) =>
    invoke<string>('cmd_export_construction_project_package', { input }),
  openPath: (path: string) => invoke<null>('cmd_open_path', { path }),
  importConstructionWorkspace: (input: ImportWorkspaceInput) =>
    invoke<WorkspaceImportResult>('cmd_import_construction_workspace', { input }),
};
