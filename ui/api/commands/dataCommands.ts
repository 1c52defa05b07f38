import type { Company, DisclaimerStatus } from '../records';
import { invoke } from '../transport';

export const dataCommands = {
  getDisclaimerStatus: () => invoke<DisclaimerStatus>('cmd_get_disclaimer_status'),
  acceptDisclaimer: () => invoke<DisclaimerStatus>('cmd_accept_disclaimer'),
  getCompany: () => invoke<Company | null>('cmd_get_company'),
  saveCompany: (company: Company) => invoke<Company>('cmd_save_company', { company }),
  getAppDataPath: () => invoke<string>('cmd_get_app_data_path'),
};
