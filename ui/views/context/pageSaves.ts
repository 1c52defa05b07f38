import { commandApi } from '../../api/commandApi';
import { answerSaveQueue, shownRow, storeRow } from '../../assessment/answerSaves';
import { useAnswerDraftStore } from '../../stores/answerDraftStore';
import type { DraftSaves } from './answerDrafts';

// The page's saves of typed text, over the checklist's line of saves and rows.
export const pageSaves: DraftSaves = { api: commandApi, store: useAnswerDraftStore, queue: answerSaveQueue, shown: shownRow, onStored: storeRow };
