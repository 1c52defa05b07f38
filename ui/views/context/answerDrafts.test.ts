import { beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../api/deferred';
import type { ResponseRow } from '../../api/records';
import { createItemSaveQueue, type ShownRow } from '../../assessment/itemSaveQueue';
import { saveAnswer } from '../../assessment/workspaceActions';
import { draftId, useAnswerDraftStore, type AnswerDraft } from '../../stores/answerDraftStore';
import { editDraft, flushDraft, formFields, saveTypedNotes, saveTypedPlan, sendUnsavedNow, settleDraft, typeIntoForms, type DraftSaves } from './answerDrafts';
import { fieldsFromRow, type AnswerFields } from './answerForms';
import { responseRow } from '../../assessment/responseRowFixture';

const stored: AnswerFields = { notes: 'Cũ', actionNotes: '', assignee: 'Tổ an toàn', dueDate: '', priority: 'HIGH' };
const action = { actionNotes: 'Lắp lan can', assignee: 'Tổ an toàn', dueDate: '2027-02-01', priority: 'HIGH' };

describe('the fields on screen', () => {
  it.each([
    ['the answer alone without a draft', undefined, stored],
    ['typed notes over the answer', { notes: '', refusal: null }, { ...stored, notes: '' }],
    ['a typed plan over the answer', { action, refusal: 'Lỗi' }, { ...action, notes: 'Cũ' }],
  ] as [string, AnswerDraft | undefined, AnswerFields][])('show %s', (_name, draft, fields) => {
    expect(formFields(stored, draft)).toEqual(fields);
  });
});

describe('typing into the forms', () => {
  it.each([
    ['notes start a draft', undefined, { notes: 'Mới' }, { notes: 'Mới', refusal: null }],
    ['notes cleared are a change too', undefined, { notes: '' }, { notes: '', refusal: null }],
    ['notes typed back to the answer end the draft', { notes: 'Mới', refusal: 'Lỗi' }, { notes: 'Cũ' }, undefined],
    [
      'one action field takes the others from the answer',
      undefined,
      { dueDate: '2027-02-01' },
      { action: { actionNotes: '', assignee: 'Tổ an toàn', dueDate: '2027-02-01', priority: 'HIGH' }, refusal: null },
    ],
    ['an action field builds on the typed plan', { action, refusal: null }, { priority: 'LOW' }, { action: { ...action, priority: 'LOW' }, refusal: null }],
    [
      'a plan typed back to the answer leaves the notes and the refusal',
      { notes: 'Mới', action: { ...stored, dueDate: 'x' }, refusal: 'Lỗi' },
      { dueDate: '' },
      { notes: 'Mới', refusal: 'Lỗi' },
    ],
  ] as [string, AnswerDraft | undefined, Partial<AnswerFields>, AnswerDraft | undefined][])('%s', (_name, draft, change, next) => {
    const edited = editDraft(draft, stored, change);
    expect(edited).toEqual(next);
    if (edited?.action) expect(edited.action).not.toHaveProperty('notes');
  });

  // The saves on their way leave other fields than those shown, or only the core knows them.
  const leaving = { ...stored, notes: 'Đang lưu', assignee: 'Tổ kho' };
  it.each([
    ['notes typed back to the answer stay while other notes are being stored', { notes: 'Mới', refusal: null }, { notes: 'Cũ' }, leaving, { notes: 'Cũ', refusal: null }],
    ['notes typed back to the answer stay where only the core knows it', { notes: 'Mới', refusal: null }, { notes: 'Cũ' }, null, { notes: 'Cũ', refusal: null }],
    [
      'a plan typed back to the answer stays while another is being stored',
      undefined,
      { assignee: 'Tổ an toàn' },
      leaving,
      { action: { actionNotes: '', assignee: 'Tổ an toàn', dueDate: '', priority: 'HIGH' }, refusal: null },
    ],
  ] as [string, AnswerDraft | undefined, Partial<AnswerFields>, AnswerFields | null, AnswerDraft | undefined][])(
    '%s',
    (_name, draft, change, leaves, next) => {
      expect(editDraft(draft, stored, change, leaves)).toEqual(next);
    },
  );
});

describe('settling a stored part', () => {
  const draft: AnswerDraft = { notes: 'Mới', action, refusal: 'Lỗi' };

  it.each([
    ['drops the notes as sent', 'notes', 'Mới', { action, refusal: 'Lỗi' }],
    ['keeps notes typed on during the save', 'notes', 'Mớ', draft],
    ['keeps a plan typed on during the save', 'action', { ...action }, draft],
  ] as const)('%s', (_name, part, sent, next) => {
    expect(settleDraft(draft, part, sent)).toEqual(next);
  });

  it('ends the draft with its last part', () => {
    expect(settleDraft({ action, refusal: null }, 'action', action)).toBeUndefined();
  });
});

const key = 'ZEL::ATVSLD::001';
const id = draftId('s1', key);

const row = (over: Partial<ResponseRow> = {}) => responseRow({ stable_key: key, ...over });

function commands(listed: ResponseRow[] = [row({ response: 'PARTIAL' })]) {
  return {
    listResponses: vi.fn(async () => listed),
    saveResponse: vi.fn(async (_s: string, _k: string, response?: string | null, _notes?: string | null) =>
      row({ response: response ?? null, notes: 'saved notes' }),
    ),
    saveActionPlan: vi.fn(async () => row({ action_notes: 'saved plan' })),
  };
}

// The view holding session s1 with these rows.
const viewOf =
  (rows: ResponseRow[]): ShownRow =>
  (sessionId, stableKey) =>
    sessionId === 's1' ? (rows.find((r) => r.stable_key === stableKey) ?? null) : undefined;

// Saves whose view holds no session, unless `shown` says otherwise: the rows are the core's.
function savesWith(api: DraftSaves['api'], stored: ResponseRow[] = [], shown: ShownRow = () => undefined): DraftSaves {
  return { api, store: useAnswerDraftStore, queue: createItemSaveQueue(), shown, onStored: (r) => stored.push(r) };
}

const kept = () => useAnswerDraftStore.getState().drafts[id];
const keep = (draft: AnswerDraft) => useAnswerDraftStore.getState().setDraft(id, draft);
const closedText = 'Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa.';
const refusal = () => Promise.reject(closedText);
const planSent = { assignee: 'Tổ an toàn', due_date: '2027-02-01', priority: 'HIGH', action_notes: 'Lắp lan can' };

beforeEach(() => {
  useAnswerDraftStore.setState({ drafts: {} });
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

describe('storing the typed text on leaving', () => {
  it.each([
    ['the view holds', true],
    ['the core holds', false],
  ])('stores the notes with the answer value %s, then the plan, and ends the draft', async (_name, held) => {
    const rows = [row({ stable_key: 'OTHER', response: 'PASS' }), row({ response: 'PARTIAL', notes: 'Cũ' })];
    const api = commands(rows);
    const stored: ResponseRow[] = [];
    keep({ notes: '  Thiếu hồ sơ ', action, refusal: null });
    expect(await flushDraft(savesWith(api, stored, held ? viewOf(rows) : undefined), 's1', key)).toBeNull();
    expect(api.saveResponse).toHaveBeenCalledWith('s1', key, 'PARTIAL', 'Thiếu hồ sơ');
    expect(api.saveActionPlan).toHaveBeenCalledWith('s1', key, planSent);
    expect(stored.map((r) => [r.notes, r.action_notes])).toEqual([
      ['saved notes', null],
      [null, 'saved plan'],
    ]);
    expect(kept()).toBeUndefined();
    expect(api.listResponses).toHaveBeenCalledTimes(held ? 0 : 1);
  });

  it.each([
    ['an unanswered requirement', [], null],
    ['a requirement the core has answered meanwhile', [row({ response: 'N_A' })], 'N_A'],
  ])('sends the answer value of %s', async (_name, listed, value) => {
    const api = commands(listed);
    keep({ notes: 'x', refusal: null });
    await flushDraft(savesWith(api), 's1', key);
    expect(api.saveResponse).toHaveBeenCalledWith('s1', key, value, 'x');
    expect(api.saveActionPlan).not.toHaveBeenCalled();
  });

  it.each([
    ['blanks on an unanswered requirement', [], '   '],
    ['blanks around the stored notes', [row({ notes: 'Cũ' })], ' Cũ  '],
    ['nothing left of empty stored notes', [row({ notes: '' })], '\n'],
  ])('sends nothing for %s and ends the draft', async (_name, listed, notes) => {
    const api = commands(listed);
    keep({ notes, refusal: null });
    expect(await flushDraft(savesWith(api), 's1', key)).toBeNull();
    expect(api.saveResponse).not.toHaveBeenCalled();
    expect(kept()).toBeUndefined();
  });

  it.each([['PASS'], ['N_A'], [null]])('keeps a plan unsent while the answer is %s, and sends it once it fails', async (value) => {
    keep({ notes: 'Mới', action, refusal: null });
    const api = commands([row({ response: value })]);
    expect(await flushDraft(savesWith(api), 's1', key)).toBeNull();
    expect(api.saveResponse).toHaveBeenCalledWith('s1', key, value, 'Mới');
    expect(api.saveActionPlan).not.toHaveBeenCalled();
    expect(kept()).toEqual({ action, refusal: null });

    const failing = commands([row({ response: 'FAIL' })]);
    await flushDraft(savesWith(failing), 's1', key);
    expect(failing.saveActionPlan).toHaveBeenCalledWith('s1', key, planSent);
    expect(kept()).toBeUndefined();
  });

  it('sends nothing without a draft', async () => {
    const api = commands();
    keep({ notes: 'x', refusal: null });
    expect(await flushDraft(savesWith(api), 's1', 'OTHER')).toBeNull();
    expect(api.listResponses).not.toHaveBeenCalled();
  });

  it("keeps refused notes and the plan with the core's reason, tells the first refusal only", async () => {
    const api = { ...commands(), saveResponse: vi.fn(refusal) };
    keep({ notes: 'Mới', action, refusal: null });
    expect(await flushDraft(savesWith(api), 's1', key)).toBe('notes');
    expect(kept()).toEqual({ notes: 'Mới', action, refusal: closedText });
    expect(api.saveActionPlan).not.toHaveBeenCalled();
    expect(await flushDraft(savesWith(api), 's1', key)).toBeNull();
    expect(kept()).toEqual({ notes: 'Mới', action, refusal: closedText });
  });

  it('keeps the refused plan after the notes were stored', async () => {
    const api = { ...commands(), saveActionPlan: vi.fn(refusal) };
    const stored: ResponseRow[] = [];
    keep({ notes: 'Mới', action, refusal: null });
    expect(await flushDraft(savesWith(api, stored), 's1', key)).toBe('action');
    expect(kept()).toEqual({ action, refusal: closedText });
    expect(stored).toHaveLength(1);
  });

  it('keeps what was typed while the save ran', async () => {
    const api = commands();
    api.saveResponse.mockImplementation(async () => {
      keep({ notes: 'Mới hơn', refusal: null });
      return row();
    });
    keep({ notes: 'Mới', refusal: null });
    await flushDraft(savesWith(api), 's1', key);
    expect(kept()).toEqual({ notes: 'Mới hơn', refusal: null });
  });
});

// A core holding one row, whose replies the test lets through one at a time.
function steppedCore(initial: ResponseRow) {
  let stored = initial;
  const waiting: (() => void)[] = [];
  const later = <T,>(apply: () => T) => new Promise<T>((resolve) => waiting.push(() => resolve(apply())));
  const api = {
    listResponses: vi.fn(() => later(() => [stored])),
    saveResponse: vi.fn((_s: string, _k: string, response?: string | null, notes?: string | null) =>
      later(() => (stored = { ...stored, response: response ?? null, notes: notes ?? null })),
    ),
    saveActionPlan: vi.fn(() => later(() => stored)),
  };
  const turn = () => new Promise((resolve) => setTimeout(resolve, 0));
  return {
    api,
    row: () => stored,
    // Lets the replies through, `count` of them (all when undefined).
    async reply(count = Infinity) {
      for (let i = 0; i < count; i += 1) {
        await turn();
        const next = waiting.shift();
        if (next === undefined) return;
        next();
      }
      await turn();
    },
  };
}

// The checklist's row of the item: the core's at first, then each row a save stored; none when
// it holds another session.
function viewOver(core: ReturnType<typeof steppedCore>, held: boolean) {
  let shown = core.row();
  const rows: ResponseRow[] = [];
  return {
    shown: ((sessionId: string) => (held && sessionId === 's1' ? shown : undefined)) as ShownRow,
    store: (r: ResponseRow) => {
      shown = r;
      rows.push(r);
    },
    last: () => rows.at(-1),
  };
}

const click = (core: ReturnType<typeof steppedCore>, saves: DraftSaves, view: ReturnType<typeof viewOver>, value: string) =>
  saveAnswer('s1', key, value, { api: core.api, queue: saves.queue, shown: view.shown, storeRow: view.store, log: () => undefined });

describe('an answer clicked around a leave', () => {
  it.each([
    ['while the notes are being stored', true, 0],
    ['after the notes were stored', true, 1],
    ['while the leave reads the row the view does not hold', false, 0],
    ['while the notes read from the core are being stored', false, 1],
    ['after those notes were stored', false, 2],
  ])('keeps the answer and the notes when clicked %s', async (_name, held, repliesFirst) => {
    const core = steppedCore(row({ response: 'FAIL' }));
    const view = viewOver(core, held);
    const saves = { ...savesWith(core.api, [], view.shown), onStored: view.store };
    keep({ notes: 'Lối thoát bị chắn', refusal: null });
    const left = flushDraft(saves, 's1', key);
    await core.reply(repliesFirst);
    const answered = click(core, saves, view, 'PASS');
    await core.reply();
    await Promise.all([left, answered]);
    expect([core.row().response, core.row().notes]).toEqual(['PASS', 'Lối thoát bị chắn']);
    expect([view.last()?.response, view.last()?.notes]).toEqual(['PASS', 'Lối thoát bị chắn']);
    expect(kept()).toBeUndefined();
    if (held) expect(core.api.listResponses).not.toHaveBeenCalled();
  });

  it('keeps both when "Lưu phát hiện" and an answer go in one instant', async () => {
    const core = steppedCore(row({ response: 'FAIL', notes: 'Cũ' }));
    const view = viewOver(core, true);
    const saves = savesWith(core.api, [], view.shown);
    keep({ notes: 'Mới', refusal: null });
    const saved = saveTypedNotes(saves, 's1', key);
    const answered = click(core, saves, view, 'PASS');
    await core.reply();
    await Promise.all([saved, answered]);
    expect([core.row().response, core.row().notes]).toEqual(['PASS', 'Mới']);
  });
});

const fiveClicks = ['PASS', 'N_A', 'PARTIAL', 'FAIL', 'N_A'];

describe('answers clicked and the page going while the first is being stored', () => {
  it.each([
    ['the typed notes with the answer clicked last', null, 'Lối thoát bị chắn', ['PARTIAL', 'PASS']],
    ['the answer clicked last with the stored notes', 'Lối thoát bị chắn', undefined, fiveClicks],
    ['the answer clicked last with the typed notes', 'Cũ', 'Lối thoát bị chắn', fiveClicks],
    ['the answer clicked back to the stored one', 'Cũ', undefined, ['PASS', 'FAIL']],
  ] as [string, string | null, string | undefined, string[]][])(
    'sends %s at once, and the saves still waiting send nothing older',
    async (_name, storedNotes, typed, clicks) => {
      const core = steppedCore(row({ response: 'FAIL', notes: storedNotes }));
      const view = viewOver(core, true);
      const saves = savesWith(core.api, [], view.shown);
      if (typed !== undefined) keep({ notes: typed, refusal: null });
      const first = click(core, saves, view, clicks[0]);
      await core.reply(0);
      const waiting = clicks.slice(1).map((value) => click(core, saves, view, value));
      sendUnsavedNow(saves);
      const last = [clicks.at(-1), typed ?? storedNotes];
      const sent = () => core.api.saveResponse.mock.calls.map((call) => call.slice(2));
      expect(sent()).toEqual([[clicks[0], storedNotes], last]);
      await core.reply();
      await Promise.all([first, ...waiting]);
      expect(sent().slice(1)).toEqual(clicks.map(() => last));
      expect([core.row().response, core.row().notes]).toEqual(last);
    },
  );
});

describe('the forms\' buttons', () => {
  it('store the notes typed by the time their turn comes', async () => {
    const api = commands([row({ response: 'FAIL' })]);
    keep({ notes: 'Mớ', refusal: null });
    const saved = saveTypedNotes(savesWith(api), 's1', key);
    keep({ notes: 'Mới', refusal: null });
    await saved;
    expect(api.saveResponse).toHaveBeenCalledWith('s1', key, 'FAIL', 'Mới');
    expect(kept()).toBeUndefined();
  });

  it('store the plan on screen, the priority from the item when none is stored', async () => {
    const api = commands([row({ response: 'FAIL', action_assignee: 'Tổ kho' })]);
    expect(await saveTypedPlan(savesWith(api), 's1', key, 'CRITICAL')).toBe(true);
    expect(api.saveActionPlan).toHaveBeenCalledWith('s1', key, { assignee: 'Tổ kho', due_date: null, priority: 'CRITICAL', action_notes: null });
  });

  it('keep the plan once the answer no longer fails', async () => {
    const api = commands([row({ response: 'PASS' })]);
    keep({ action, refusal: null });
    expect(await saveTypedPlan(savesWith(api), 's1', key, 'LOW')).toBe(false);
    expect(api.saveActionPlan).not.toHaveBeenCalled();
    expect(kept()).toEqual({ action, refusal: null });
  });
});

describe('sending the drafts as the page closes', () => {
  const other = draftId('s2', key);
  const shownRow = row({ response: 'FAIL', notes: 'Cũ' });
  const source = (saves: DraftSaves) => ({ shown: () => saves.shown('s1', key), read: () => saves.api.listResponses('s1').then((rows) => rows[0]) });
  const type = (saves: DraftSaves, notes: string) => typeIntoForms(saves, 's1', key, fieldsFromRow(shownRow, null), { notes }, null);

  it('sends at once with the answer the checklist shows, a plan only onto a failing one', () => {
    const api = commands();
    keep({ notes: ' Mới ', action, refusal: null });
    useAnswerDraftStore.getState().setDraft(draftId('s1', 'BLANK'), { notes: '  ', refusal: null });
    sendUnsavedNow(savesWith(api, [], viewOf([row({ response: 'PARTIAL' })])));
    expect(api.listResponses).not.toHaveBeenCalled();
    expect(api.saveResponse.mock.calls).toEqual([['s1', key, 'PARTIAL', 'Mới']]);
    expect(api.saveActionPlan).toHaveBeenCalledWith('s1', key, planSent);
  });

  it('sends the answer clicked last and not stored yet, and leaves out a plan it no longer fails', () => {
    const api = commands();
    const saves = savesWith(api, [], viewOf([row({ response: 'FAIL' })]));
    keep({ notes: 'Mới', action, refusal: null });
    void saves.queue.answer(id, 'PASS', { shown: () => row({ response: 'FAIL' }), read: async () => undefined }, () => new Promise(() => undefined));
    sendUnsavedNow(saves);
    expect(api.saveResponse).toHaveBeenCalledWith('s1', key, 'PASS', 'Mới');
    expect(api.saveActionPlan).not.toHaveBeenCalled();
  });

  // The card shows FAIL with the notes "Cũ"; "PASS" is clicked and its save fails: answered with
  // the core's error, which stored nothing, or with no answer at all, though the core may have
  // stored it. What the user does around it decides what goes as the page closes. Reads of the
  // core never come back, as when the page goes first.
  type Steps = { saves: DraftSaves; click: () => (failure: unknown) => Promise<void>; type: (notes: string) => void };
  const noAnswer = new TypeError('Failed to fetch');
  const answerOnItsWay = (saves: DraftSaves, value: string) => void saves.queue.answer(id, value, source(saves), () => new Promise(() => undefined));
  it.each([
    ['refused, then a note typed', async ({ click, type }: Steps) => (await click()(closedText), type('n2')), true, [['FAIL', 'n2']]],
    ['a note typed, then refused', async ({ click, type }: Steps) => (type('n2'), await click()(closedText)), true, [['FAIL', 'n2']]],
    [
      'refused while a note is typed',
      async ({ click, type }: Steps) => {
        const fail = click();
        type('n2');
        await fail(closedText);
      },
      true,
      [['FAIL', 'n2']],
    ],
    ['refused, then another answer clicked', async ({ saves, click }: Steps) => (await click()(closedText), answerOnItsWay(saves, 'N_A')), true, [['N_A', 'Cũ']]],
    [
      'refused while another answer is clicked',
      async ({ saves, click }: Steps) => {
        const fail = click();
        answerOnItsWay(saves, 'N_A');
        await fail(closedText);
      },
      true,
      [['N_A', 'Cũ']],
    ],
    ['refused, no input since', async ({ click }: Steps) => click()(closedText), true, []],
    ['refused, then a note typed and the view on another session', async ({ click, type }: Steps) => (await click()(closedText), type('n2')), false, []],
    [
      'refused, then a note refused and typed again',
      async ({ saves, click, type }: Steps) => {
        await click()(closedText);
        type('n2');
        const core = { ...saves.api, listResponses: async () => [shownRow], saveResponse: vi.fn(refusal) };
        await flushDraft({ ...saves, api: core }, 's1', key);
        type('n3');
      },
      true,
      [['FAIL', 'n3']],
    ],
    ['stored with its reply lost, then a note typed', async ({ click, type }: Steps) => (await click()(noAnswer), type('n2')), true, []],
  ] as [string, (steps: Steps) => Promise<unknown>, boolean, string[][]][])('"PASS" %s: the page closing sends the last input over what the view shows, unless the view has let go of the session or only the core knows the row', async (_name, steps, held, sent) => {
    const api = { ...commands(), listResponses: vi.fn(() => new Promise<ResponseRow[]>(() => undefined)) };
    let holds = true;
    const saves = savesWith(api, [], (sessionId, stableKey) => (holds ? viewOf([shownRow])(sessionId, stableKey) : undefined));
    const click = () => {
      const reply = deferred<ResponseRow>();
      const clicked = saves.queue.answer(id, 'PASS', source(saves), () => reply.promise);
      return async (failure: unknown) => {
        reply.reject(failure);
        await expect(clicked).rejects.toBe(failure);
      };
    };
    await steps({ saves, click, type: (notes) => type(saves, notes) });
    holds = held;
    sendUnsavedNow(saves);
    expect(api.saveResponse.mock.calls.map((call) => call.slice(2))).toEqual(sent);
  });

  // The page drops a command it has not had an answer to as it goes.
  it.each([
    ['the notes', (saves: DraftSaves) => (keep({ notes: 'Mới', refusal: null }), flushDraft(saves, 's1', key)), [['FAIL', 'Mới']], []],
    ['a plan', (saves: DraftSaves) => saveTypedPlan(saves, 's1', key, 'LOW'), [], [{ assignee: null, due_date: null, priority: 'LOW', action_notes: null }]],
  ] as [string, (saves: DraftSaves) => unknown, unknown[][], unknown[]][])('sends again a save of %s not answered yet', async (_name, start, answers, plans) => {
    const core = steppedCore(row({ response: 'FAIL' }));
    const view = viewOver(core, true);
    const saves = { ...savesWith(core.api, [], view.shown), onStored: view.store };
    void start(saves);
    await core.reply(0);
    const before = { answers: core.api.saveResponse.mock.calls.length, plans: core.api.saveActionPlan.mock.calls.length };
    expect(before.answers + before.plans).toBe(1);
    sendUnsavedNow(saves);
    expect(core.api.saveResponse.mock.calls.slice(before.answers).map((call) => call.slice(2))).toEqual(answers);
    expect(core.api.saveActionPlan.mock.calls.slice(before.plans).map((call) => (call as unknown[])[2])).toEqual(plans);
  });

  it("skips another session's draft whose answer it does not know", () => {
    const api = commands();
    useAnswerDraftStore.getState().setDraft(other, { notes: 'Mới', refusal: 'Lỗi' });
    sendUnsavedNow(savesWith(api, [], viewOf([row()])));
    expect(api.saveResponse).not.toHaveBeenCalled();
  });
});
