import type { ActionPlan, AssessmentWizardInput, CategoryInput, ProjectCampaignWizardInput } from '../inputs';
import type {
  Action,
  AssessmentWizardResult,
  Campaign,
  CampaignTrendPoint,
  CategoryStat,
  CloseSessionResult,
  ConstructionAction,
  ConstructionFinding,
  DossierCloseResult,
  DossierGate,
  Finding,
  Program,
  ProjectCampaignWizardResult,
  ResponseRow,
  ResumableAssessment,
  Session,
  SessionSnapshot,
  SessionStats,
  SessionTrendPoint,
} from '../records';
import type { Maybe } from '../inputs';
import { invoke } from '../transport';

export const assessmentCommands = {
  listSessions: () => invoke<Session[]>('cmd_list_sessions'),
  createSession: (
    name: string,
    periodLabel: string,
    frameworkId: Maybe<string>,
    contextSnapshotJson?: Maybe<string>,
    catalogSnapshotJson?: Maybe<string>,
    resourcesSnapshotJson?: Maybe<string>,
    seedDemoFindings?: Maybe<boolean>,
  ) =>
    invoke<Session>('cmd_create_session', {
      name,
      periodLabel,
      frameworkId,
      contextSnapshotJson: contextSnapshotJson ?? null,
      catalogSnapshotJson: catalogSnapshotJson ?? null,
      resourcesSnapshotJson: resourcesSnapshotJson ?? null,
      seedDemoFindings: seedDemoFindings ?? false,
    }),
  getSession: (id: string) => invoke<Session | null>('cmd_get_session', { id }),
  updateSessionContext: (sessionId: string, contextSnapshotJson?: Maybe<string>) =>
    invoke<Session>('cmd_update_session_context', { sessionId, contextSnapshotJson: contextSnapshotJson ?? null }),
  closeSession: (id: string, catalogTotal: number) =>
    invoke<CloseSessionResult>('cmd_close_session', { id, catalogTotal }),
  listSessionTrends: (catalogTotal: number) => invoke<SessionTrendPoint[]>('cmd_list_session_trends', { catalogTotal }),
  runAssessmentWizard: (input: AssessmentWizardInput) =>
    invoke<AssessmentWizardResult>('cmd_run_assessment_wizard', { input }),
  runProjectCampaignWizard: (input: ProjectCampaignWizardInput) =>
    invoke<ProjectCampaignWizardResult>('cmd_run_project_campaign_wizard', { input }),
  listPrograms: () => invoke<Program[]>('cmd_list_programs'),
  listCampaigns: (programId?: Maybe<string>) => invoke<Campaign[]>('cmd_list_campaigns', { programId: programId ?? null }),
  getCampaign: (id: string) => invoke<Campaign | null>('cmd_get_campaign', { id }),
  getProgram: (id: string) => invoke<Program | null>('cmd_get_program', { id }),
  updateProjectTimeline: (programId: string, currentStage?: Maybe<string>, progressPct?: Maybe<number>) =>
    invoke<null>('cmd_update_project_timeline', {
      programId,
      currentStage: currentStage ?? null,
      progressPct: progressPct ?? null,
    }),
  createCampaignV2: (
    programId: string,
    name: string,
    periodLabel: string,
    frameworkId?: Maybe<string>,
    objective?: Maybe<string>,
    constructionStage?: Maybe<string>,
  ) =>
    invoke<Campaign>('cmd_create_campaign_v2', {
      programId,
      name,
      periodLabel,
      frameworkId,
      objective: objective ?? null,
      constructionStage: constructionStage ?? null,
    }),
  listCampaignAssessmentTrends: (campaignId: string, frameworkId: string, catalogTotal: number) =>
    invoke<CampaignTrendPoint[]>('cmd_list_campaign_assessment_trends', { campaignId, frameworkId, catalogTotal }),
  listResumableAssessments: () => invoke<ResumableAssessment[]>('cmd_list_resumable_assessments'),
  updateSessionLifecycle: (sessionId: string, lifecycleStatus: string) =>
    invoke<Session>('cmd_update_session_lifecycle', { sessionId, lifecycleStatus }),
  closeCampaign: (campaignId: string) => invoke<Campaign>('cmd_close_campaign', { campaignId }),
  campaignDossierGate: (campaignId: string) => invoke<DossierGate>('cmd_campaign_dossier_gate', { campaignId }),
  closeProjectDossier: (campaignId: string) =>
    invoke<DossierCloseResult>('cmd_close_project_dossier', { campaignId }),
  listResponses: (sessionId: string) => invoke<ResponseRow[]>('cmd_list_responses', { sessionId }),
  saveResponse: (sessionId: string, stableKey: string, response?: Maybe<string>, notes?: Maybe<string>) =>
    invoke<ResponseRow>('cmd_save_response', { sessionId, stableKey, response, notes }),
  saveActionPlan: (sessionId: string, stableKey: string, plan: ActionPlan) =>
    invoke<ResponseRow>('cmd_save_action_plan', {
      sessionId,
      stableKey,
      assignee: plan.assignee ?? null,
      dueDate: plan.due_date ?? null,
      priority: plan.priority ?? null,
      actionNotes: plan.action_notes ?? null,
    }),
  listConstructionFindings: (sessionId: string) =>
    invoke<ConstructionFinding[]>('cmd_list_construction_findings', { sessionId }),
  listConstructionActions: (sessionId: string) =>
    invoke<ConstructionAction[]>('cmd_list_construction_actions', { sessionId }),
  listConstructionFindingsByCampaign: (campaignId: string) =>
    invoke<ConstructionFinding[]>('cmd_list_construction_findings_by_campaign', { campaignId }),
  listConstructionActionsByCampaign: (campaignId: string) =>
    invoke<ConstructionAction[]>('cmd_list_construction_actions_by_campaign', { campaignId }),
  listFindings: (sessionId: string) => invoke<Finding[]>('cmd_list_findings', { sessionId }),
  listActions: (sessionId: string) => invoke<Action[]>('cmd_list_actions', { sessionId }),
  upsertAction: (
    findingId: string,
    sessionId: string,
    assignee?: Maybe<string>,
    dueDate?: Maybe<string>,
    priority?: Maybe<string>,
    notes?: Maybe<string>,
  ) =>
    invoke<Action>('cmd_upsert_action', {
      findingId,
      sessionId,
      assignee: assignee ?? null,
      dueDate: dueDate ?? null,
      priority: priority ?? null,
      notes: notes ?? null,
    }),
  sessionStats: (sessionId: string, catalogTotal: number) =>
    invoke<SessionStats>('cmd_session_stats', { sessionId, catalogTotal }),
  categoryStats: (sessionId: string, categories: CategoryInput[]) =>
    invoke<CategoryStat[]>('cmd_category_stats', { sessionId, categories }),
  listSessionSnapshots: (sessionId: string) =>
    invoke<SessionSnapshot[]>('cmd_list_session_snapshots', { sessionId }),
};
