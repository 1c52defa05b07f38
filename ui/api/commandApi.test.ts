import { beforeEach, describe, expect, it, vi } from 'vitest';
import { commandApi } from './commandApi';
import { invoke } from './transport';

vi.mock('./transport', () => ({ invoke: vi.fn() }));
const invokeMock = vi.mocked(invoke);

// What travels: the argument object as JSON, so an undefined member is an absent key.
const sent = () => {
  expect(invokeMock).toHaveBeenCalledTimes(1);
  const [name, args] = invokeMock.mock.calls[0];
  return { name, args: JSON.parse(JSON.stringify(args ?? {})) };
};

const company = { id: 'c1', name: 'ABC' };
const input = { any: 'record' };

type Row = [method: string, params: unknown[], command: string, args: Record<string, unknown>];

const rows: Row[] = [
  ['getDisclaimerStatus', [], 'cmd_get_disclaimer_status', {}],
  ['acceptDisclaimer', [], 'cmd_accept_disclaimer', {}],
  ['getCompany', [], 'cmd_get_company', {}],
  ['saveCompany', [company], 'cmd_save_company', { company }],
  ['getAppDataPath', [], 'cmd_get_app_data_path', {}],

  ['importCatalogPack', ['/p.zel-pack'], 'cmd_import_catalog_pack', { path: '/p.zel-pack' }],
  ['loadReportCatalog', [], 'cmd_load_report_catalog', {}],
  ['loadLawsIndex', [], 'cmd_load_laws_index', {}],
  ['ensureOfficialLibrary', ['{}'], 'cmd_ensure_official_library', { catalogJson: '{}' }],
  ['ensureFrameworkLibrary', ['F', '{}'], 'cmd_ensure_framework_library', { frameworkId: 'F', catalogJson: '{}' }],
  ['getLibraryForFramework', ['F'], 'cmd_get_library_for_framework', { frameworkId: 'F' }],
  ['ensureZelAuditTemplateLinks', [], 'cmd_ensure_zel_audit_template_links', {}],
  ['ensureRequirementResources', [], 'cmd_ensure_requirement_resources', {}],
  ['listResourcesForStableKey', ['K'], 'cmd_list_resources_for_stable_key', { stableKey: 'K' }],
  ['listLibraries', [], 'cmd_list_libraries', {}],
  ['getLibrary', ['L'], 'cmd_get_library', { id: 'L' }],
  ['getActiveLibraryId', [], 'cmd_get_active_library_id', {}],
  ['setActiveLibrary', ['L'], 'cmd_set_active_library', { libraryId: 'L' }],
  ['cloneOfficialLibrary', [input], 'cmd_clone_official_library', { input }],
  ['loadLibraryCatalog', ['L'], 'cmd_load_library_catalog', { libraryId: 'L' }],
  ['listLibraryModules', ['L'], 'cmd_list_library_modules', { libraryId: 'L' }],
  ['listLibraryRequirements', ['L'], 'cmd_list_library_requirements', { libraryId: 'L', includeDeleted: false }],
  ['listLibraryRequirements', ['L', undefined], 'cmd_list_library_requirements', { libraryId: 'L', includeDeleted: false }],
  ['listLibraryRequirements', ['L', null], 'cmd_list_library_requirements', { libraryId: 'L', includeDeleted: null }],
  ['listLibraryRequirements', ['L', true], 'cmd_list_library_requirements', { libraryId: 'L', includeDeleted: true }],
  ['addCustomRequirement', [input], 'cmd_add_custom_requirement', { input }],
  ['updateRequirement', [input], 'cmd_update_requirement', { input }],
  ['addLibraryModule', [input], 'cmd_add_library_module', { input }],
  ['reorderRequirements', [input], 'cmd_reorder_requirements', { input }],
  ['updateLibraryMeta', [input], 'cmd_update_library_meta', { input }],
  ['listPendingChangelog', [], 'cmd_list_pending_changelog', {}],
  ['listChangelogForVersion', ['2.0'], 'cmd_list_changelog_for_version', { packVersion: '2.0' }],
  ['markChangelogSeen', ['2.0'], 'cmd_mark_changelog_seen', { packVersion: '2.0' }],
  ['listRegulations', [], 'cmd_list_regulations', { query: null }],
  ['listRegulations', ['luật'], 'cmd_list_regulations', { query: 'luật' }],
  ['regulationCount', [], 'cmd_regulation_count', {}],
  ['ensureOfficialTemplates', [], 'cmd_ensure_official_templates', {}],
  ['listTemplatesForStableKey', ['K'], 'cmd_list_templates_for_stable_key', { stableKey: 'K' }],
  ['openTemplate', ['T'], 'cmd_open_template', { templateId: 'T' }],
  ['openTemplateFolder', ['T'], 'cmd_open_template_folder', { templateId: 'T' }],
  ['downloadTemplate', ['T', '/d'], 'cmd_download_template', { templateId: 'T', destPath: '/d' }],
  ['saveCompanyTemplate', [input], 'cmd_save_company_template', { input }],

  ['listSessions', [], 'cmd_list_sessions', {}],
  [
    'createSession',
    ['S', '07/2026', 'LABOR_ETHIC'],
    'cmd_create_session',
    {
      name: 'S',
      periodLabel: '07/2026',
      frameworkId: 'LABOR_ETHIC',
      contextSnapshotJson: null,
      catalogSnapshotJson: null,
      resourcesSnapshotJson: null,
      seedDemoFindings: false,
    },
  ],
  [
    'createSession',
    ['S', 'P', null, 'c', undefined, 'r', true],
    'cmd_create_session',
    {
      name: 'S',
      periodLabel: 'P',
      frameworkId: null,
      contextSnapshotJson: 'c',
      catalogSnapshotJson: null,
      resourcesSnapshotJson: 'r',
      seedDemoFindings: true,
    },
  ],
  ['getSession', ['S1'], 'cmd_get_session', { id: 'S1' }],
  ['updateSessionContext', ['S1'], 'cmd_update_session_context', { sessionId: 'S1', contextSnapshotJson: null }],
  ['updateSessionContext', ['S1', '{}'], 'cmd_update_session_context', { sessionId: 'S1', contextSnapshotJson: '{}' }],
  ['closeSession', ['S1', 90], 'cmd_close_session', { id: 'S1', catalogTotal: 90 }],
  ['listSessionTrends', [90], 'cmd_list_session_trends', { catalogTotal: 90 }],
  ['runAssessmentWizard', [input], 'cmd_run_assessment_wizard', { input }],
  ['runProjectCampaignWizard', [input], 'cmd_run_project_campaign_wizard', { input }],
  ['listPrograms', [], 'cmd_list_programs', {}],
  ['listCampaigns', [], 'cmd_list_campaigns', { programId: null }],
  ['listCampaigns', ['P1'], 'cmd_list_campaigns', { programId: 'P1' }],
  ['getCampaign', ['C1'], 'cmd_get_campaign', { id: 'C1' }],
  ['getProgram', ['P1'], 'cmd_get_program', { id: 'P1' }],
  [
    'updateProjectTimeline',
    ['P1'],
    'cmd_update_project_timeline',
    { programId: 'P1', currentStage: null, progressPct: null },
  ],
  [
    'updateProjectTimeline',
    ['P1', 'FOUNDATION', 0],
    'cmd_update_project_timeline',
    { programId: 'P1', currentStage: 'FOUNDATION', progressPct: 0 },
  ],
  [
    'createCampaignV2',
    ['P1', 'N', 'L'],
    'cmd_create_campaign_v2',
    { programId: 'P1', name: 'N', periodLabel: 'L', objective: null, constructionStage: null },
  ],
  [
    'createCampaignV2',
    ['P1', 'N', 'L', 'CONSTRUCTION_SITE', 'o', 's'],
    'cmd_create_campaign_v2',
    {
      programId: 'P1',
      name: 'N',
      periodLabel: 'L',
      frameworkId: 'CONSTRUCTION_SITE',
      objective: 'o',
      constructionStage: 's',
    },
  ],
  [
    'listCampaignAssessmentTrends',
    ['C1', 'F', 48],
    'cmd_list_campaign_assessment_trends',
    { campaignId: 'C1', frameworkId: 'F', catalogTotal: 48 },
  ],
  ['listResumableAssessments', [], 'cmd_list_resumable_assessments', {}],
  [
    'updateSessionLifecycle',
    ['S1', 'PAUSED'],
    'cmd_update_session_lifecycle',
    { sessionId: 'S1', lifecycleStatus: 'PAUSED' },
  ],
  ['closeCampaign', ['C1'], 'cmd_close_campaign', { campaignId: 'C1' }],
  ['campaignDossierGate', ['C1'], 'cmd_campaign_dossier_gate', { campaignId: 'C1' }],
  ['closeProjectDossier', ['C1'], 'cmd_close_project_dossier', { campaignId: 'C1' }],
  ['listResponses', ['S1'], 'cmd_list_responses', { sessionId: 'S1' }],
  ['saveResponse', ['S1', 'K', 'PASS'], 'cmd_save_response', { sessionId: 'S1', stableKey: 'K', response: 'PASS' }],
  [
    'saveResponse',
    ['S1', 'K', null, null],
    'cmd_save_response',
    { sessionId: 'S1', stableKey: 'K', response: null, notes: null },
  ],
  [
    'saveActionPlan',
    ['S1', 'K', {}],
    'cmd_save_action_plan',
    { sessionId: 'S1', stableKey: 'K', assignee: null, dueDate: null, priority: null, actionNotes: null },
  ],
  [
    'saveActionPlan',
    ['S1', 'K', { assignee: 'An', due_date: '2026-08-01', priority: null, action_notes: 'n', dueDate: 'ignored' }],
    'cmd_save_action_plan',
    { sessionId: 'S1', stableKey: 'K', assignee: 'An', dueDate: '2026-08-01', priority: null, actionNotes: 'n' },
  ],
  ['listConstructionFindings', ['S1'], 'cmd_list_construction_findings', { sessionId: 'S1' }],
  ['listConstructionActions', ['S1'], 'cmd_list_construction_actions', { sessionId: 'S1' }],
  [
    'listConstructionFindingsByCampaign',
    ['C1'],
    'cmd_list_construction_findings_by_campaign',
    { campaignId: 'C1' },
  ],
  ['listConstructionActionsByCampaign', ['C1'], 'cmd_list_construction_actions_by_campaign', { campaignId: 'C1' }],
  ['listFindings', ['S1'], 'cmd_list_findings', { sessionId: 'S1' }],
  ['listActions', ['S1'], 'cmd_list_actions', { sessionId: 'S1' }],
  [
    'upsertAction',
    ['F1', 'S1'],
    'cmd_upsert_action',
    { findingId: 'F1', sessionId: 'S1', assignee: null, dueDate: null, priority: null, notes: null },
  ],
  [
    'upsertAction',
    ['F1', 'S1', 'An', '2026-08-01', 'HIGH', 'n'],
    'cmd_upsert_action',
    { findingId: 'F1', sessionId: 'S1', assignee: 'An', dueDate: '2026-08-01', priority: 'HIGH', notes: 'n' },
  ],
  ['sessionStats', ['S1', 90], 'cmd_session_stats', { sessionId: 'S1', catalogTotal: 90 }],
  [
    'categoryStats',
    ['S1', [{ code: 'FIRE', keys: ['K'], nameVi: 'PCCC' }]],
    'cmd_category_stats',
    { sessionId: 'S1', categories: [{ code: 'FIRE', keys: ['K'], nameVi: 'PCCC' }] },
  ],
  ['listSessionSnapshots', ['S1'], 'cmd_list_session_snapshots', { sessionId: 'S1' }],

  ['listEvidence', ['R1'], 'cmd_list_evidence', { responseId: 'R1' }],
  [
    'attachEvidence',
    ['R1', '/f.pdf'],
    'cmd_attach_evidence',
    { responseId: 'R1', sourcePath: '/f.pdf', issuedDate: null, expiryDate: null, uploadedBy: null },
  ],
  [
    'attachEvidence',
    ['R1', '/f.pdf', '2026-01-01', '2027-01-01', 'extra'],
    'cmd_attach_evidence',
    { responseId: 'R1', sourcePath: '/f.pdf', issuedDate: '2026-01-01', expiryDate: '2027-01-01', uploadedBy: null },
  ],
  ['updateEvidenceExpiry', ['E1'], 'cmd_update_evidence_expiry', { evidenceId: 'E1' }],
  ['updateEvidenceExpiry', ['E1', null], 'cmd_update_evidence_expiry', { evidenceId: 'E1', expiryDate: null }],
  ['updateEvidenceIssued', ['E1', '2026-01-01'], 'cmd_update_evidence_issued', { evidenceId: 'E1', issuedDate: '2026-01-01' }],
  ['deleteEvidence', ['E1'], 'cmd_delete_evidence', { evidenceId: 'E1' }],
  ['renameEvidence', ['E1', 'Tên'], 'cmd_rename_evidence', { evidenceId: 'E1', displayName: 'Tên' }],
  ['replaceEvidence', ['E1', '/g.pdf'], 'cmd_replace_evidence', { evidenceId: 'E1', sourcePath: '/g.pdf' }],
  ['updateEvidenceNotes', ['E1'], 'cmd_update_evidence_notes', { evidenceId: 'E1' }],
  ['updateEvidenceNotes', ['E1', 'n'], 'cmd_update_evidence_notes', { evidenceId: 'E1', notes: 'n' }],
  ['openEvidence', ['E1'], 'cmd_open_evidence', { evidenceId: 'E1' }],
  ['revealEvidence', ['E1'], 'cmd_reveal_evidence', { evidenceId: 'E1' }],
  ['readEvidenceText', ['E1'], 'cmd_read_evidence_text', { evidenceId: 'E1' }],
  ['listEvidenceAudit', ['E1'], 'cmd_list_evidence_audit', { evidenceId: 'E1' }],
  ['sessionEvidenceSummary', ['S1'], 'cmd_session_evidence_summary', { sessionId: 'S1' }],
  ['createEvidenceBundle', ['R1', 'B'], 'cmd_create_evidence_bundle', { responseId: 'R1', name: 'B', templateId: null }],
  ['createEvidenceBundle', ['R1', 'B', 'T'], 'cmd_create_evidence_bundle', { responseId: 'R1', name: 'B', templateId: 'T' }],
  ['listEvidenceBundles', ['R1'], 'cmd_list_evidence_bundles', { responseId: 'R1' }],
  ['assignEvidenceToBundle', ['E1'], 'cmd_assign_evidence_to_bundle', { evidenceId: 'E1' }],
  ['assignEvidenceToBundle', ['E1', 'B1'], 'cmd_assign_evidence_to_bundle', { evidenceId: 'E1', bundleId: 'B1' }],
  ['deleteEvidenceBundle', ['B1'], 'cmd_delete_evidence_bundle', { bundleId: 'B1' }],
  ['listBundleTemplates', ['F'], 'cmd_list_bundle_templates', { frameworkId: 'F' }],

  ['createBackup', ['/b.zip'], 'cmd_create_backup', { destPath: '/b.zip' }],
  ['restoreBackup', ['/b.zip'], 'cmd_restore_backup', { sourcePath: '/b.zip' }],
  ['listAutoBackups', [], 'cmd_list_auto_backups', {}],
  ['validateExport', ['S1'], 'cmd_validate_export', { sessionId: 'S1' }],
  ['exportAssessmentPackage', [input], 'cmd_export_assessment_package', { input }],
  ['exportConstructionProjectPackage', [input], 'cmd_export_construction_project_package', { input }],
  ['openPath', ['/x'], 'cmd_open_path', { path: '/x' }],
  ['importConstructionWorkspace', [input], 'cmd_import_construction_workspace', { input }],

  ['createFeedback', [input], 'cmd_create_feedback', { input }],
  ['listFeedback', [], 'cmd_list_feedback', {}],
  ['getFeedback', ['F1'], 'cmd_get_feedback', { id: 'F1' }],
  ['updateFeedback', [input], 'cmd_update_feedback', { input }],
  [
    'attachFeedbackFile',
    ['F1', '/a.png', 'IMAGE'],
    'cmd_attach_feedback_file',
    { feedbackId: 'F1', sourcePath: '/a.png', fileType: 'IMAGE' },
  ],
  ['exportFeedbackBundle', ['F1', '/f.zip'], 'cmd_export_feedback_bundle', { feedbackId: 'F1', destPath: '/f.zip' }],
  ['captureScreenshot', [], 'cmd_capture_screenshot', {}],
  ['captureMarketingScreenshot', ['home'], 'cmd_capture_marketing_screenshot', { slug: 'home' }],
  ['isScreenshotTour', [], 'cmd_is_screenshot_tour', {}],
  ['collectDiagnosticInfo', [], 'cmd_collect_diagnostic_info', {}],

  ['listDemoProfiles', [], 'cmd_list_demo_profiles', {}],
  ['installDemoDataset', ['factory'], 'cmd_install_demo_dataset', { profile: 'factory', wipe: false }],
  ['reinstallDemoDataset', ['full'], 'cmd_reinstall_demo_dataset', { profile: 'full' }],
  ['getDemoStatus', [], 'cmd_get_demo_status', {}],
];

const methods = commandApi as unknown as Record<string, (...params: unknown[]) => Promise<unknown>>;

beforeEach(() => {
  invokeMock.mockReset();
  invokeMock.mockResolvedValue(null);
});

describe('commandApi', () => {
  it.each(rows)('%s(%j) invokes %s with %j', (method, params, command, args) => {
    methods[method](...params);
    expect(sent()).toEqual({ name: command, args });
  });

  it('has one method per command of the table, and no other', () => {
    const tested = new Set(rows.map(([method]) => method));
    expect(Object.keys(commandApi).sort()).toEqual([...tested].sort());
    expect(tested.size).toBe(111);
  });

  it('names each command after its method', () => {
    const snake = (name: string) => 'cmd_' + name.replace(/[A-Z]/g, (c) => '_' + c.toLowerCase());
    for (const [method, , command] of rows) expect(command).toBe(snake(method));
  });

  it('hands back the rejection text unchanged', async () => {
    invokeMock.mockRejectedValue('Không tìm thấy phiên đánh giá.');
    await expect(commandApi.saveResponse('S', 'K', 'PASS')).rejects.toBe('Không tìm thấy phiên đánh giá.');
  });

  it('hands back the reply unchanged', async () => {
    const reply = [{ path: '/b.zip' }];
    invokeMock.mockResolvedValue(reply);
    await expect(commandApi.listAutoBackups()).resolves.toBe(reply);
  });
});
