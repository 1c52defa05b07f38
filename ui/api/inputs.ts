// Record arguments: the key travels as given; optional fields may be left out.
type Text = string;
export type Maybe<T> = T | null | undefined;
type Opt<T> = Maybe<T>;

export interface CategoryInput {
  code: Text;
  keys: Text[];
  [extra: string]: unknown;
}
export interface SaveCompanyTemplateInput {
  stable_key: Text;
  source_path: Text;
  name_vi?: Opt<Text>;
  replaces_code?: Opt<Text>;
}
export interface CloneLibraryInput {
  name: Text;
  site_label?: Opt<Text>;
  description?: Opt<Text>;
}
// The optional texts of a requirement, as both adding and updating one take them.
interface RequirementTexts {
  applicable_to?: Opt<Text>;
  frequency?: Opt<Text>;
  notes?: Opt<Text>;
  sop_ref?: Opt<Text>;
}
export interface CustomRequirementInput extends RequirementTexts {
  library_id: Text;
  module_code: Text;
  title_vi: Text;
}
export interface UpdateRequirementInput extends RequirementTexts {
  id: Text;
  title_vi?: Opt<Text>;
  is_deleted?: Opt<boolean>;
  weight?: Opt<number>;
  risk_category?: Opt<Text>;
  sort_order?: Opt<number>;
}
export interface AddModuleInput {
  library_id: Text;
  code: Text;
  name_vi: Text;
  name_en?: Opt<Text>;
}
export interface ReorderInput {
  library_id: Text;
  requirement_ids: Text[];
}
export interface UpdateLibraryMetaInput {
  id: Text;
  name?: Opt<Text>;
  site_label?: Opt<Text>;
  description?: Opt<Text>;
}
// The programme and campaign names a wizard or a clone may set.
interface CampaignNames {
  campaign_name?: Opt<Text>;
  program_name?: Opt<Text>;
  program_code?: Opt<Text>;
}
export interface CloneCampaignOverrides extends CampaignNames {
  period_label?: Opt<Text>;
  owner?: Opt<Text>;
  main_contractor?: Opt<Text>;
  site_label?: Opt<Text>;
}
export interface CarryForwardOptions {
  pass: boolean;
  comment: boolean;
  evidence: boolean;
  action_plan: boolean;
  finding: boolean;
  responsible: boolean;
  attachments: boolean;
}
export interface AssessmentWizardInput extends CampaignNames {
  mode: Text;
  framework_id: Text;
  session_name: Text;
  period_label: Text;
  existing_campaign_id?: Opt<Text>;
  source_session_id?: Opt<Text>;
  clone_campaign_id?: Opt<Text>;
  clone_overrides?: Opt<CloneCampaignOverrides>;
  carry_forward?: Opt<CarryForwardOptions>;
  context_snapshot_json?: Opt<Text>;
  catalog_snapshot_json?: Opt<Text>;
  resources_snapshot_json?: Opt<Text>;
  seed_demo_findings?: Opt<boolean>;
}
export interface ProjectCampaignWizardInput extends CampaignNames {
  period_label: Text;
  project_name: Text;
  legal_session_name?: Opt<Text>;
  site_session_name?: Opt<Text>;
  legal_context_snapshot_json?: Opt<Text>;
  legal_catalog_snapshot_json?: Opt<Text>;
  legal_resources_snapshot_json?: Opt<Text>;
  site_context_snapshot_json?: Opt<Text>;
  site_catalog_snapshot_json?: Opt<Text>;
  site_resources_snapshot_json?: Opt<Text>;
  seed_demo_findings?: Opt<boolean>;
}
export type EvidenceMode = 'NONE' | 'ALL' | 'FAIL_ONLY' | 'SELECTED';
// Where an export package goes and what it carries.
interface ExportChoices {
  destPath: Text;
  evidenceMode: EvidenceMode;
  selectedEvidenceIds?: Opt<Text[]>;
  includeReportPdf: boolean;
  includeReportXlsx: boolean;
  reportPdf?: Opt<number[]>;
  reportXlsx?: Opt<number[]>;
}
export interface ExportPackageInput extends ExportChoices {
  sessionId: Text;
  catalogTotal: number;
}
export interface ExportProjectPackageInput extends ExportChoices {
  legalSessionId: Text;
  siteSessionId: Text;
  legalCatalogTotal: number;
  siteCatalogTotal: number;
}
export interface ImportWorkspaceInput {
  sourcePath: Text;
  restoreCompany?: boolean;
}
export interface CreateFeedbackInput {
  category: Text;
  title: Text;
  description?: Opt<Text>;
  requirement_id?: Opt<Text>;
  stable_key?: Opt<Text>;
  include_log?: Opt<boolean>;
}
export interface UpdateFeedbackInput {
  id: Text;
  title?: Opt<Text>;
  description?: Opt<Text>;
  category?: Opt<Text>;
  status?: Opt<Text>;
}
// The action plan as the context panel holds it; each member may be missing.
export interface ActionPlan {
  assignee?: Opt<Text>;
  due_date?: Opt<Text>;
  priority?: Opt<Text>;
  action_notes?: Opt<Text>;
}
