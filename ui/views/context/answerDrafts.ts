import type { CommandApi } from '../../api/commandApi';
import type { ResponseRow } from '../../api/records';
import { isFailing } from '../../assessment/assessment';
import { itemRowSource, type AnswerState, type ItemSaveQueue, type PageGoing, type SaveTurn, type SentAnswer, type ShownRow } from '../../assessment/itemSaveQueue';
import { draftId, draftItem, type ActionPlanDraft, type AnswerDraft, type DraftPart } from '../../stores/answerDraftStore';
import { fieldsFromRow, notesChanged, saveActionFields, saveFindingNotes, saveStoredPlan, storedPlan, trimmedOrNull, type AnswerFields, type StoredPlan } from './answerForms';

const actionOf = ({ actionNotes, assignee, dueDate, priority }: AnswerFields): ActionPlanDraft => ({
  actionNotes,
  assignee,
  dueDate,
  priority,
});

const sameAction = (a: ActionPlanDraft, b: ActionPlanDraft) =>
  a.actionNotes === b.actionNotes && a.assignee === b.assignee && a.dueDate === b.dueDate && a.priority === b.priority;

function withPart<P extends DraftPart>(draft: AnswerDraft | undefined, part: P, value: AnswerDraft[P]): AnswerDraft | undefined {
  const next: AnswerDraft = { refusal: null, ...draft, [part]: value };
  if (value === undefined) delete next[part];
  return next.notes === undefined && next.action === undefined ? undefined : next;
}

// The fields on screen: what was typed, else the answer's own.
export function formFields(stored: AnswerFields, draft: AnswerDraft | undefined): AnswerFields {
  return { ...stored, ...(draft?.notes !== undefined && { notes: draft.notes }), ...draft?.action };
}

// A change typed into the forms over the answer's fields as shown. A part typed back to them
// leaves the draft when the item's saves leave them so too (`leaves`; null: only the core knows
// what they leave, and the part stays to be stored).
export function editDraft(
  draft: AnswerDraft | undefined,
  shown: AnswerFields,
  change: Partial<AnswerFields>,
  leaves: AnswerFields | null = shown,
): AnswerDraft | undefined {
  const { notes, ...actionChange } = change;
  const unchanged = (same: (fields: AnswerFields) => boolean) => same(shown) && leaves !== null && same(leaves);
  let next = draft;
  if (notes !== undefined) next = withPart(next, 'notes', unchanged((fields) => fields.notes === notes) ? undefined : notes);
  if (Object.keys(actionChange).length > 0) {
    const action = { ...actionOf(formFields(shown, next)), ...actionChange };
    next = withPart(next, 'action', unchanged((fields) => sameAction(action, actionOf(fields))) ? undefined : action);
  }
  return next;
}

// A part that was stored as `sent` leaves the draft, unless it was typed on during the save.
export function settleDraft(draft: AnswerDraft | undefined, part: DraftPart, sent: string | ActionPlanDraft): AnswerDraft | undefined {
  return draft?.[part] === sent ? withPart(draft, part, undefined) : draft;
}

export interface DraftStore {
  getState: () => {
    drafts: Record<string, AnswerDraft>;
    setDraft: (id: string, draft: AnswerDraft | undefined) => void;
  };
}

// A stored part leaves the kept draft, unless it was typed on during the save.
export function settleStoredDraft(store: DraftStore, id: string, part: DraftPart, sent: string | ActionPlanDraft) {
  store.getState().setDraft(id, settleDraft(store.getState().drafts[id], part, sent));
}

type DraftApi = Pick<CommandApi, 'listResponses' | 'saveResponse' | 'saveActionPlan'>;

// Where typed text goes: the commands, the kept drafts, the per-item line of saves, the rows the
// view holds, and the receiver of every row the core stored.
export interface DraftSaves {
  api: DraftApi;
  store: DraftStore;
  queue: ItemSaveQueue;
  shown: ShownRow;
  onStored: (row: ResponseRow) => void;
}

const rowSource = (saves: DraftSaves, sessionId: string, stableKey: string) => itemRowSource(saves.api, saves.shown, sessionId, stableKey);

// The fields of the item as its saves leave them once the commands on their way land; null when
// only the core knows.
export function fieldsSavesLeave(saves: Pick<DraftSaves, 'queue' | 'shown'>, sessionId: string, stableKey: string, riskCategory: unknown) {
  const known = saves.queue.now(draftId(sessionId, stableKey), () => saves.shown(sessionId, stableKey));
  return known === undefined ? null : fieldsFromRow(known.row, riskCategory);
}

// A change typed into the forms of the item over the fields shown: the user's input, kept as the
// draft.
export function typeIntoForms(saves: DraftSaves, sessionId: string, stableKey: string, shown: AnswerFields, change: Partial<AnswerFields>, riskCategory: unknown) {
  const id = draftId(sessionId, stableKey);
  const leaves = fieldsSavesLeave(saves, sessionId, stableKey, riskCategory);
  saves.store.getState().setDraft(id, editDraft(saves.store.getState().drafts[id], shown, change, leaves));
}

function stored(saves: DraftSaves, turn: SaveTurn, row: ResponseRow) {
  turn.stored(row);
  saves.onStored(row);
}

// Notes go with the answer as it stands at their turn; notes that trim to the stored ones are
// not sent, so blanks never create an answer.
async function storeNotes(saves: DraftSaves, turn: SaveTurn, sessionId: string, stableKey: string, notes: string) {
  if (!notesChanged(notes, await turn.row())) return;
  const answer = await turn.answer();
  turn.sending({ response: answer, notes: trimmedOrNull(notes) });
  stored(saves, turn, await saveFindingNotes(saves.api, sessionId, stableKey, answer, notes));
}

// A plan is stored only onto a failing answer; answers false when it is kept for later.
async function storePlan(saves: DraftSaves, turn: SaveTurn, sessionId: string, stableKey: string, plan: ActionPlanDraft) {
  if (!isFailing(await turn.answer())) return false;
  turn.sending(storedPlan(plan));
  stored(saves, turn, await saveActionFields(saves.api, sessionId, stableKey, plan));
  return true;
}

// Stores what was typed for one requirement, in its turn among the item's saves: the notes with
// the answer as it stands then, and the plan while the answer fails (else it stays a draft until
// the item fails again). Each stored part leaves the draft. Answers the part whose save failed
// the first time (the draft then keeps the core's reason), else null.
export async function flushDraft(saves: DraftSaves, sessionId: string, stableKey: string): Promise<DraftPart | null> {
  const id = draftId(sessionId, stableKey);
  if (saves.store.getState().drafts[id] === undefined) return null;
  return saves.queue.run(id, rowSource(saves, sessionId, stableKey), async (turn) => {
    const draft = saves.store.getState().drafts[id];
    if (draft === undefined) return null;
    let part: DraftPart = 'notes';
    try {
      if (draft.notes !== undefined) {
        await storeNotes(saves, turn, sessionId, stableKey, draft.notes);
        settleStoredDraft(saves.store, id, 'notes', draft.notes);
      }
      part = 'action';
      if (draft.action !== undefined && (await storePlan(saves, turn, sessionId, stableKey, draft.action))) {
        settleStoredDraft(saves.store, id, 'action', draft.action);
      }
      return null;
    } catch (error) {
      console.error('[ContextPanel] Saving the typed text failed:', error);
      const left = saves.store.getState().drafts[id];
      if (left === undefined) return null;
      saves.store.getState().setDraft(id, { ...left, refusal: String(error) });
      return left.refusal === null ? part : null;
    }
  });
}

// The "Lưu phát hiện" button: the notes as typed when its turn comes.
export function saveTypedNotes(saves: DraftSaves, sessionId: string, stableKey: string) {
  const id = draftId(sessionId, stableKey);
  return saves.queue.run(id, rowSource(saves, sessionId, stableKey), async (turn) => {
    const typed = saves.store.getState().drafts[id]?.notes;
    if (typed === undefined) return;
    await storeNotes(saves, turn, sessionId, stableKey, typed);
    settleStoredDraft(saves.store, id, 'notes', typed);
  });
}

// The "Lưu kế hoạch khắc phục" button: the plan on screen when its turn comes. Answers false
// when the answer no longer fails and the plan is kept.
export function saveTypedPlan(saves: DraftSaves, sessionId: string, stableKey: string, riskCategory: unknown) {
  const id = draftId(sessionId, stableKey);
  return saves.queue.run(id, rowSource(saves, sessionId, stableKey), async (turn) => {
    const typed = saves.store.getState().drafts[id]?.action;
    const plan = typed ?? actionOf(fieldsFromRow(await turn.row(), riskCategory));
    if (!(await storePlan(saves, turn, sessionId, stableKey, plan))) return false;
    if (typed !== undefined) settleStoredDraft(saves.store, id, 'action', typed);
    return true;
  });
}

// The answer save an item still owes as the page goes: the answer its saves would send, with the
// typed notes, else the notes they know; none when both are what the row already holds, unless an
// answer save is on its way (the page may drop it).
function owedAnswer(going: PageGoing, typed: string | undefined): SentAnswer | undefined {
  const notesTyped = typed !== undefined && notesChanged(typed, going.row);
  const answerOnItsWay = going.onItsWay !== undefined && ('response' in going.onItsWay || 'notes' in going.onItsWay);
  const changed = notesTyped || going.answer !== (going.row?.response ?? null);
  if (!changed && !answerOnItsWay) return undefined;
  return { response: going.answer, notes: notesTyped ? trimmedOrNull(typed) : (going.row?.notes ?? null) };
}

// The plan of a save on its way, as it was stored.
function planOnItsWay(fields: Partial<AnswerState> | undefined): StoredPlan | undefined {
  if (fields === undefined || !('action_priority' in fields)) return undefined;
  const { action_assignee = null, action_due_date = null, action_priority = null, action_notes = null } = fields;
  return { action_assignee, action_due_date, action_priority, action_notes };
}

// The page is going: what the items' saves still owe is sent at once, without waiting for a reply
// or a turn: the answer clicked last and not stored yet and the typed notes, as one save over the
// fields the saves know or the view holds, and a typed plan onto a failing answer. A save not
// answered yet is sent again, for the page may drop it as it goes. An item whose row only the core
// knows stays. The item's saves that still run build on what was sent.
export function sendUnsavedNow(saves: DraftSaves) {
  const failed = (error: unknown) => console.error('[ContextPanel] Saving as the page closes failed:', error);
  const { drafts } = saves.store.getState();
  for (const id of new Set([...Object.keys(drafts), ...saves.queue.owingItems()])) {
    const [sessionId, stableKey] = draftItem(id);
    const going = saves.queue.asPageGoes(id, () => saves.shown(sessionId, stableKey));
    if (going === undefined) continue;
    const draft = drafts[id];
    const owed = owedAnswer(going, draft?.notes);
    if (owed !== undefined) {
      saves.api.saveResponse(sessionId, stableKey, owed.response, owed.notes).catch(failed);
      saves.queue.sentOutside(id, owed);
    }
    if (!isFailing(going.answer)) continue;
    if (draft?.action !== undefined) saveActionFields(saves.api, sessionId, stableKey, draft.action).catch(failed);
    else {
      const plan = planOnItsWay(going.onItsWay);
      if (plan !== undefined) saveStoredPlan(saves.api, sessionId, stableKey, plan).catch(failed);
    }
  }
}
