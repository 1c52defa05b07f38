import type {
  AddModuleInput,
  CloneLibraryInput,
  CustomRequirementInput,
  ReorderInput,
  SaveCompanyTemplateInput,
  UpdateLibraryMetaInput,
  UpdateRequirementInput,
} from '../inputs';
import type {
  ChangelogItem,
  LibraryModule,
  LibraryRow,
  PackImportResult,
  Regulation,
  Requirement,
  RequirementResource,
  Template,
} from '../records';
import type { Maybe } from '../inputs';
import { invoke } from '../transport';

export const libraryCommands = {
  importCatalogPack: (path: string) => invoke<PackImportResult>('cmd_import_catalog_pack', { path }),
  loadReportCatalog: () => invoke<string | null>('cmd_load_report_catalog'),
  loadLawsIndex: () => invoke<string | null>('cmd_load_laws_index'),
  ensureOfficialLibrary: (catalogJson: string) => invoke<LibraryRow>('cmd_ensure_official_library', { catalogJson }),
  ensureFrameworkLibrary: (frameworkId: string, catalogJson: string) =>
    invoke<LibraryRow>('cmd_ensure_framework_library', { frameworkId, catalogJson }),
  getLibraryForFramework: (frameworkId: string) =>
    invoke<string | null>('cmd_get_library_for_framework', { frameworkId }),
  ensureZelAuditTemplateLinks: () => invoke<null>('cmd_ensure_zel_audit_template_links'),
  ensureRequirementResources: () => invoke<null>('cmd_ensure_requirement_resources'),
  listResourcesForStableKey: (stableKey: string) =>
    invoke<RequirementResource[]>('cmd_list_resources_for_stable_key', { stableKey }),
  listLibraries: () => invoke<LibraryRow[]>('cmd_list_libraries'),
  getLibrary: (id: string) => invoke<LibraryRow | null>('cmd_get_library', { id }),
  getActiveLibraryId: () => invoke<string | null>('cmd_get_active_library_id'),
  setActiveLibrary: (libraryId: string) => invoke<null>('cmd_set_active_library', { libraryId }),
  cloneOfficialLibrary: (input: CloneLibraryInput) => invoke<LibraryRow>('cmd_clone_official_library', { input }),
  loadLibraryCatalog: (libraryId: string) => invoke<string>('cmd_load_library_catalog', { libraryId }),
  listLibraryModules: (libraryId: string) => invoke<LibraryModule[]>('cmd_list_library_modules', { libraryId }),
  // Only a left-out flag becomes false; a null travels and the core refuses it.
  listLibraryRequirements: (libraryId: string, includeDeleted?: boolean | null) =>
    invoke<Requirement[]>('cmd_list_library_requirements', {
      libraryId,
      includeDeleted: includeDeleted === undefined ? false : includeDeleted,
    }),
  addCustomRequirement: (input: CustomRequirementInput) => invoke<Requirement>('cmd_add_custom_requirement', { input }),
  updateRequirement: (input: UpdateRequirementInput) => invoke<Requirement>('cmd_update_requirement', { input }),
  addLibraryModule: (input: AddModuleInput) => invoke<LibraryModule>('cmd_add_library_module', { input }),
  reorderRequirements: (input: ReorderInput) => invoke<null>('cmd_reorder_requirements', { input }),
  updateLibraryMeta: (input: UpdateLibraryMetaInput) => invoke<LibraryRow>('cmd_update_library_meta', { input }),
  listPendingChangelog: () => invoke<ChangelogItem[]>('cmd_list_pending_changelog'),
  listChangelogForVersion: (packVersion: string) =>
    invoke<ChangelogItem[]>('cmd_list_changelog_for_version', { packVersion }),
  markChangelogSeen: (packVersion: string) => invoke<null>('cmd_mark_changelog_seen', { packVersion }),
  listRegulations: (query?: Maybe<string>) => invoke<Regulation[]>('cmd_list_regulations', { query: query ?? null }),
  regulationCount: () => invoke<number>('cmd_regulation_count'),
  ensureOfficialTemplates: () => invoke<null>('cmd_ensure_official_templates'),
  listTemplatesForStableKey: (stableKey: string) =>
    invoke<Template[]>('cmd_list_templates_for_stable_key', { stableKey }),
  openTemplate: (templateId: string) => invoke<null>('cmd_open_template', { templateId }),
  openTemplateFolder: (templateId: string) => invoke<null>('cmd_open_template_folder', { templateId }),
  downloadTemplate: (templateId: string, destPath: string) =>
    invoke<string>('cmd_download_template', { templateId, destPath }),
  saveCompanyTemplate: (input: SaveCompanyTemplateInput) => invoke<Template>('cmd_save_company_template', { input }),
};
