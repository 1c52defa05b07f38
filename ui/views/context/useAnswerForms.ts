import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { ResponseRow } from '../../api/records';
import { storeRow } from '../../assessment/answerSaves';
import { draftId, useAnswerDraftStore, type DraftPart } from '../../stores/answerDraftStore';
import { useAppStore } from '../../stores/appStore';
import { useUiStore } from '../../stores/uiStore';
import { flushDraft, formFields, saveTypedNotes, saveTypedPlan, typeIntoForms, type DraftSaves } from './answerDrafts';
import { fieldsFromRow, type AnswerFields } from './answerForms';
import { pageSaves } from './pageSaves';

// The message's text is a key of the text table; a failure adds the core's reason.
export type SaveMessage = { ok: boolean; textKey: string; reason?: string };

const savedTextKeys = {
  finding: 'context.findingSaved',
  action: 'context.actionSaved',
};
const failedTextKey = 'context.saveFailed';

export interface AnswerForms {
  // The answer's row has loaded: until then the forms take no input.
  loaded: boolean;
  fields: AnswerFields;
  change: (patch: Partial<AnswerFields>) => void;
  message: SaveMessage | null;
  saving: boolean;
  saveFinding: () => void;
  saveAction: () => void;
}

// A refused save brings its requirement back on screen, with the typed text and the failure.
function showRefused(sessionId: string, stableKey: string, part: DraftPart) {
  const app = useAppStore.getState();
  if (app.activeSessionId !== sessionId) return;
  const ui = useUiStore.getState();
  ui.setActiveRequirement(stableKey);
  ui.openContextPanel(part === 'notes' ? 'finding' : 'action');
  if (app.view !== 'assessment') app.setView('assessment');
}

function leaveRequirement(sessionId: string, stableKey: string) {
  void flushDraft(pageSaves, sessionId, stableKey).then((refused) => refused && showRefused(sessionId, stableKey, refused));
}

// The two forms' fields: the answer row's (null: none; undefined: not loaded yet, and nothing is
// taken), with what was typed and not stored yet over them. The typed text outlives the panel
// and is stored when the user leaves the requirement (another item, another session, another
// view, the panel closed, or the page closed). One message line serves both forms; it is cleared
// when the key or the row changes, except for the row a save just stored.
export function useAnswerForms(
  sessionId: string | null,
  stableKey: string | null,
  row: ResponseRow | null | undefined,
  riskCategory: unknown,
): AnswerForms {
  const id = sessionId !== null && stableKey !== null ? draftId(sessionId, stableKey) : null;
  const draft = useAnswerDraftStore((s) => (id === null ? undefined : s.drafts[id]));
  const loaded = row !== undefined;
  const stored = useMemo(() => fieldsFromRow(row ?? undefined, riskCategory), [row, riskCategory]);
  const fields = useMemo(() => formFields(stored, draft), [stored, draft]);
  const [message, setMessage] = useState<SaveMessage | null>(null);
  const [saving, setSaving] = useState(false);
  const savedRow = useRef<ResponseRow | null>(null);
  const activeKey = useRef(stableKey);
  activeKey.current = stableKey;

  useEffect(() => {
    if (row == null || row !== savedRow.current) setMessage(null);
    savedRow.current = null;
  }, [sessionId, stableKey, row]);

  useEffect(() => {
    if (sessionId === null || stableKey === null) return undefined;
    return () => leaveRequirement(sessionId, stableKey);
  }, [sessionId, stableKey]);

  // A part typed back to the fields shown leaves the draft only if the saves on their way leave
  // them so too: else the last text typed is what is stored.
  const change = useCallback(
    (patch: Partial<AnswerFields>) => {
      if (sessionId === null || stableKey === null || !loaded) return;
      typeIntoForms(pageSaves, sessionId, stableKey, stored, patch, riskCategory);
    },
    [sessionId, stableKey, loaded, stored, riskCategory],
  );

  // A save of the button's form, in its turn among the item's saves; false: nothing to show.
  const save = async (kind: keyof typeof savedTextKeys, write: (saves: DraftSaves, session: string, key: string) => Promise<unknown>) => {
    if (sessionId === null || stableKey === null || !loaded) return;
    const key = stableKey;
    const saves: DraftSaves = {
      ...pageSaves,
      onStored: (saved) => {
        if (activeKey.current === key && saved.stable_key === key) savedRow.current = saved;
        storeRow(saved);
      },
    };
    setSaving(true);
    try {
      const shown = await write(saves, sessionId, key);
      if (activeKey.current === key && shown !== false) setMessage({ ok: true, textKey: savedTextKeys[kind] });
    } catch (error) {
      console.error(`[ContextPanel] Save ${kind} failed:`, error);
      if (activeKey.current === key) setMessage({ ok: false, textKey: failedTextKey, reason: String(error) });
    } finally {
      setSaving(false);
    }
  };

  const saveFinding = () => void save('finding', saveTypedNotes);
  const saveAction = () => void save('action', (saves, session, key) => saveTypedPlan(saves, session, key, riskCategory));

  const refusal = draft?.refusal;
  const refused = refusal != null ? { ok: false, textKey: failedTextKey, reason: refusal } : null;
  return { loaded, fields, change, message: message ?? refused, saving, saveFinding, saveAction };
}
