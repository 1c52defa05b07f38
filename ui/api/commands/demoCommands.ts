import type { DemoInstallResult, DemoProfileMeta, DemoStatus } from '../records';
import { invoke } from '../transport';

export const demoCommands = {
  listDemoProfiles: () => invoke<[string, DemoProfileMeta][]>('cmd_list_demo_profiles'),
  // The method has no parameter for wipe.
  installDemoDataset: (profile: string) => invoke<DemoInstallResult>('cmd_install_demo_dataset', { profile, wipe: false }),
  reinstallDemoDataset: (profile: string) => invoke<DemoInstallResult>('cmd_reinstall_demo_dataset', { profile }),
  getDemoStatus: () => invoke<DemoStatus>('cmd_get_demo_status'),
};
