import type { BadgeVariant } from '../../components/Badge';
import type { FeedbackCategory } from '../../stores/feedbackStore';

// The drop-down's options, in the order shown.
export const categoryOptions: readonly { value: FeedbackCategory; labelKey: string }[] = [
  { value: 'CONTENT_ERROR', labelKey: 'feedback.cat.contentError2' },
  { value: 'LEGAL_CITATION', labelKey: 'feedback.cat.legalCitation2' },
  { value: 'BUG', labelKey: 'feedback.cat.bug' },
  { value: 'FEATURE_REQUEST', labelKey: 'feedback.cat.featureRequest' },
  { value: 'OTHER', labelKey: 'feedback.cat.other2' },
];

// Only RESOLVED counts as resolved; every other status is pending.
export function statusBadge(status: string): { variant: BadgeVariant; labelKey: string } {
  return status === 'RESOLVED'
    ? { variant: 'success', labelKey: 'feedback.statusResolved' }
    : { variant: 'default', labelKey: 'feedback.statusPending' };
}

// The calendar day of a time stamp in the web view's own format and time zone.
export function createdDate(createdAt: string, timeZone?: string): string {
  return new Date(createdAt).toLocaleDateString(undefined, timeZone ? { timeZone } : undefined);
}
