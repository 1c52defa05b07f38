import type {
  EvidenceAuditEntry,
  EvidenceBundle,
  EvidenceBundleTemplate,
  EvidenceRow,
  EvidenceSummaryItem,
} from '../records';
import type { Maybe } from '../inputs';
import { invoke } from '../transport';

export const evidenceCommands = {
  listEvidence: (responseId: string) => invoke<EvidenceRow[]>('cmd_list_evidence', { responseId }),
  // The method has no parameter for the uploader.
  attachEvidence: (responseId: string, sourcePath: string, issuedDate?: Maybe<string>, expiryDate?: Maybe<string>) =>
    invoke<EvidenceRow>('cmd_attach_evidence', {
      responseId,
      sourcePath,
      issuedDate: issuedDate ?? null,
      expiryDate: expiryDate ?? null,
      uploadedBy: null,
    }),
  updateEvidenceExpiry: (evidenceId: string, expiryDate?: Maybe<string>) =>
    invoke<EvidenceRow>('cmd_update_evidence_expiry', { evidenceId, expiryDate }),
  updateEvidenceIssued: (evidenceId: string, issuedDate?: Maybe<string>) =>
    invoke<EvidenceRow>('cmd_update_evidence_issued', { evidenceId, issuedDate }),
  deleteEvidence: (evidenceId: string) => invoke<null>('cmd_delete_evidence', { evidenceId }),
  renameEvidence: (evidenceId: string, displayName: string) =>
    invoke<EvidenceRow>('cmd_rename_evidence', { evidenceId, displayName }),
  replaceEvidence: (evidenceId: string, sourcePath: string) =>
    invoke<EvidenceRow>('cmd_replace_evidence', { evidenceId, sourcePath }),
  updateEvidenceNotes: (evidenceId: string, notes?: Maybe<string>) =>
    invoke<EvidenceRow>('cmd_update_evidence_notes', { evidenceId, notes }),
  openEvidence: (evidenceId: string) => invoke<null>('cmd_open_evidence', { evidenceId }),
  revealEvidence: (evidenceId: string) => invoke<null>('cmd_reveal_evidence', { evidenceId }),
  readEvidenceText: (evidenceId: string) => invoke<string>('cmd_read_evidence_text', { evidenceId }),
  listEvidenceAudit: (evidenceId: string) => invoke<EvidenceAuditEntry[]>('cmd_list_evidence_audit', { evidenceId }),
  sessionEvidenceSummary: (sessionId: string) =>
    invoke<EvidenceSummaryItem[]>('cmd_session_evidence_summary', { sessionId }),
  createEvidenceBundle: (responseId: string, name: string, templateId?: Maybe<string>) =>
    invoke<EvidenceBundle>('cmd_create_evidence_bundle', { responseId, name, templateId: templateId ?? null }),
  listEvidenceBundles: (responseId: string) => invoke<EvidenceBundle[]>('cmd_list_evidence_bundles', { responseId }),
  assignEvidenceToBundle: (evidenceId: string, bundleId?: Maybe<string>) =>
    invoke<null>('cmd_assign_evidence_to_bundle', { evidenceId, bundleId }),
  deleteEvidenceBundle: (bundleId: string) => invoke<null>('cmd_delete_evidence_bundle', { bundleId }),
  listBundleTemplates: (frameworkId: string) =>
    invoke<EvidenceBundleTemplate[]>('cmd_list_bundle_templates', { frameworkId }),
};
