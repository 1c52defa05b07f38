import type { CreateFeedbackInput, UpdateFeedbackInput } from '../inputs';
import type { DiagnosticInfo, FeedbackAttachment, FeedbackItem } from '../records';
import { invoke } from '../transport';

export const feedbackCommands = {
  createFeedback: (input: CreateFeedbackInput) => invoke<FeedbackItem>('cmd_create_feedback', { input }),
  listFeedback: () => invoke<FeedbackItem[]>('cmd_list_feedback'),
  getFeedback: (id: string) => invoke<FeedbackItem | null>('cmd_get_feedback', { id }),
  updateFeedback: (input: UpdateFeedbackInput) => invoke<FeedbackItem>('cmd_update_feedback', { input }),
  attachFeedbackFile: (feedbackId: string, sourcePath: string, fileType: string) =>
    invoke<FeedbackAttachment>('cmd_attach_feedback_file', { feedbackId, sourcePath, fileType }),
  exportFeedbackBundle: (feedbackId: string, destPath: string) =>
    invoke<string>('cmd_export_feedback_bundle', { feedbackId, destPath }),
  captureScreenshot: () => invoke<string>('cmd_capture_screenshot'),
  captureMarketingScreenshot: (slug: string) => invoke<string>('cmd_capture_marketing_screenshot', { slug }),
  isScreenshotTour: () => invoke<boolean>('cmd_is_screenshot_tour'),
  collectDiagnosticInfo: () => invoke<DiagnosticInfo>('cmd_collect_diagnostic_info'),
};
