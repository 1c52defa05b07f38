import type { CommandApi } from '../../api/commandApi';
import type { AnswerState } from '../../assessment/itemSaveQueue';

// The finding and action forms of the active requirement's answer.
export interface AnswerFields {
  notes: string;
  actionNotes: string;
  assignee: string;
  dueDate: string;
  priority: string;
}

// Each label is a key of the text table.
export const priorityOptions: readonly { value: string; labelKey: string }[] = [
  { value: 'CRITICAL', labelKey: 'context.priority.critical' },
  { value: 'HIGH', labelKey: 'context.priority.high' },
  { value: 'MEDIUM', labelKey: 'context.priority.medium' },
  { value: 'LOW', labelKey: 'context.priority.low' },
];

const filled = (value: unknown): value is string => typeof value === 'string' && value !== '';

// The stored priority, else the item's risk, else MEDIUM.
export function fieldsFromRow(row: AnswerState | undefined, riskCategory: unknown): AnswerFields {
  return {
    notes: row?.notes ?? '',
    actionNotes: row?.action_notes ?? '',
    assignee: row?.action_assignee ?? '',
    dueDate: row?.action_due_date ?? '',
    priority: [row?.action_priority, riskCategory].find(filled) ?? 'MEDIUM',
  };
}

// Typed text as it is sent: trimmed, null when blank.
export const trimmedOrNull = (value: string) => (value.trim() === '' ? null : value.trim());

type SaveApi = Pick<CommandApi, 'saveResponse' | 'saveActionPlan'>;

// Notes that trim to the stored ones are no change.
export const notesChanged = (typed: string, row: AnswerState | undefined) => typed.trim() !== (row?.notes ?? '').trim();

// The notes go with the answer value as it stands (null when unanswered).
export function saveFindingNotes(api: SaveApi, sessionId: string, stableKey: string, response: string | null, notes: string) {
  return api.saveResponse(sessionId, stableKey, response, trimmedOrNull(notes));
}

type PlanFields = Omit<AnswerFields, 'notes'>;

export type StoredPlan = Pick<AnswerState, 'action_assignee' | 'action_due_date' | 'action_priority' | 'action_notes'>;

// The fields of the row a plan is stored as.
export const storedPlan = (fields: PlanFields): StoredPlan => ({
  action_assignee: trimmedOrNull(fields.assignee),
  action_due_date: fields.dueDate === '' ? null : fields.dueDate,
  action_priority: fields.priority,
  action_notes: trimmedOrNull(fields.actionNotes),
});

export function saveActionFields(api: SaveApi, sessionId: string, stableKey: string, fields: PlanFields) {
  return saveStoredPlan(api, sessionId, stableKey, storedPlan(fields));
}

export function saveStoredPlan(api: SaveApi, sessionId: string, stableKey: string, plan: StoredPlan) {
  return api.saveActionPlan(sessionId, stableKey, {
    assignee: plan.action_assignee,
    due_date: plan.action_due_date,
    priority: plan.action_priority,
    action_notes: plan.action_notes,
  });
}
