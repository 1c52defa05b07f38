import type { CommandApi } from '../api/commandApi';
import type { ResponseRow } from '../api/records';
import { answeredWithError } from '../api/transport';

// The fields of an answer that its saves send.
export type AnswerState = Pick<
  ResponseRow,
  'response' | 'notes' | 'action_assignee' | 'action_due_date' | 'action_priority' | 'action_notes'
>;

// An answer and notes sent for an item outside its line of saves, as the page goes.
export type SentAnswer = Pick<ResponseRow, 'response' | 'notes'>;

// What the saves of an item would send now: the answer clicked last, else the row's, and the row.
export type KnownAnswer = { answer: string | null; row: AnswerState | undefined };

// What the send as the page goes builds on for an item.
export type PageGoing = KnownAnswer & {
  // The fields of the save on its way and not answered yet: the page may drop it as it goes.
  onItsWay?: Partial<AnswerState>;
};

// The row the view holds for an item: null when it holds the item's session without one,
// undefined when it does not hold that session's answers.
export type ShownRow = (sessionId: string, stableKey: string) => ResponseRow | null | undefined;

// Where the saves of an item find its row when no save before them stored one.
export interface RowSource {
  shown: () => ResponseRow | null | undefined;
  // The row the core holds (none: unanswered).
  read: () => Promise<ResponseRow | undefined>;
}

export const itemRowSource = (
  api: Pick<CommandApi, 'listResponses'>,
  shown: ShownRow,
  sessionId: string,
  stableKey: string,
): RowSource => ({
  shown: () => shown(sessionId, stableKey),
  read: async () => (await api.listResponses(sessionId)).find((row) => row.stable_key === stableKey),
});

// What a save of one item reads when its turn comes, not when it was queued.
export interface SaveTurn {
  // The fields as the saves before it left them (none: unanswered).
  row: () => Promise<AnswerState | undefined>;
  // The answer clicked last and not stored yet, else the stored one.
  answer: () => Promise<string | null>;
  // The fields a command of this save is about to write: what the line will leave should it land.
  sending: (fields: Partial<AnswerState>) => void;
  // A reply of the core: the row the saves after this one build on.
  stored: (row: ResponseRow) => void;
}

interface Click {
  value: string;
}

interface Line {
  tail: Promise<unknown>;
  waiting: number;
  // The row the line's saves stored last (null: none); absent: the view's, else the core's.
  row?: ResponseRow | null;
  // A command of the line got no answer, so it may have been stored, and the core has not been
  // read since: only the core knows the row, and the next save reads it. (A command answered with
  // an error stored nothing, and leaves the row as it was.)
  unanswered?: boolean;
  // The row was read from the core after a command got no answer: newer than the view's, so kept
  // until a save stores one.
  reread?: boolean;
  clicked?: Click;
  // Sent as the page went, and newer than the row until a save started after it is stored.
  sent?: SentAnswer;
  // The fields the save running now has sent and the core has not answered yet, with what was
  // sent as the page went since: they land over the row whatever comes of the page.
  sending?: Partial<AnswerState>;
  // The row the view held when a save was last queued, or one a save stored since: kept, for the
  // view may let go of the session (the checklist opened again) while the saves wait.
  lastKnown?: ResponseRow | null;
}

export interface ItemSaveQueue {
  // Runs `save` after the saves of item `id` queued before it.
  run: <T>(id: string, source: RowSource, save: (turn: SaveTurn) => Promise<T>) => Promise<T>;
  // Queues an answer: until it is stored, the saves of the item send it as the answer, and the
  // answer saves before it send it in place of theirs.
  answer: (
    id: string,
    value: string,
    source: RowSource,
    send: (answer: string | null, notes: string | null) => Promise<ResponseRow>,
  ) => Promise<ResponseRow>;
  // What the item's saves would send now without asking the core, and the row they leave once the
  // command on its way lands: over the row they stored, else the view's, else the last one they
  // knew (undefined: only the core knows, as after a command that got no answer until the core is
  // read again).
  now: (id: string, shown: RowSource['shown']) => KnownAnswer | undefined;
  // What the send as the page goes builds on: what the saves would send now, and the save on its
  // way (undefined: only the core knows the row).
  asPageGoes: (id: string, shown: RowSource['shown']) => PageGoing | undefined;
  // An answer and notes sent outside the line, which its saves build on from now.
  sentOutside: (id: string, sent: SentAnswer) => void;
  // The items with an answer clicked and not stored yet, or a save not answered yet.
  owingItems: () => string[];
}

const unanswered: AnswerState = {
  response: null,
  notes: null,
  action_assignee: null,
  action_due_date: null,
  action_priority: null,
  action_notes: null,
};

const withSent = (row: AnswerState | null | undefined, sent: Partial<AnswerState> | undefined): AnswerState | undefined =>
  sent === undefined ? (row ?? undefined) : { ...(row ?? unanswered), ...sent };

// The saves of one item (answer, notes, action plan) go one at a time, so that none of them
// overwrites what another stored with what it read before. A save builds on the row the save
// before it stored, else the one the view holds; it reads the core only after a command that got
// no answer or when the view does not hold the item's session.
export function createItemSaveQueue(): ItemSaveQueue {
  const lines = new Map<string, Line>();

  const lineOf = (id: string) => {
    let line = lines.get(id);
    if (line === undefined) {
      line = { tail: Promise.resolve(), waiting: 0 };
      lines.set(id, line);
    }
    return line;
  };

  async function rowOf(line: Line, source: RowSource) {
    if (line.row !== undefined) return line.row;
    const shown = line.unanswered ? undefined : source.shown();
    if (shown !== undefined) return shown;
    line.row = (await source.read()) ?? null;
    line.reread = line.unanswered;
    line.unanswered = false;
    return line.row;
  }

  function run<T>(id: string, source: RowSource, save: (turn: SaveTurn) => Promise<T>): Promise<T> {
    const line = lineOf(id);
    line.waiting += 1;
    const viewed = source.shown();
    if (viewed !== undefined) line.lastKnown = viewed;
    let sentBefore: SentAnswer | undefined;
    const turn: SaveTurn = {
      row: async () => withSent(await rowOf(line, source), line.sent),
      answer: async () => (line.clicked !== undefined ? line.clicked.value : ((await turn.row())?.response ?? null)),
      sending: (fields) => {
        line.sending = fields;
      },
      stored: (row) => {
        line.row = row;
        line.lastKnown = row;
        line.reread = false;
        line.sending = undefined;
        if (line.sent === sentBefore) line.sent = undefined;
      },
    };
    const result = line.tail.then(() => {
      sentBefore = line.sent;
      return save(turn)
        .catch((error: unknown) => {
          if (line.sending !== undefined && !answeredWithError(error)) {
            line.row = undefined;
            line.unanswered = true;
          }
          throw error;
        })
        .finally(() => {
          line.sending = undefined;
        });
    });
    line.tail = result
      .catch(() => undefined)
      .then(() => {
        line.waiting -= 1;
        if (line.waiting === 0 && !line.unanswered && !line.reread && line.sent === undefined) lines.delete(id);
      });
    return result;
  }

  function answer(id: string, value: string, source: RowSource, send: (answer: string | null, notes: string | null) => Promise<ResponseRow>) {
    const click: Click = { value };
    const line = lineOf(id);
    line.clicked = click;
    return run(id, source, async (turn) => {
      try {
        const sent = { response: await turn.answer(), notes: (await turn.row())?.notes ?? null };
        turn.sending(sent);
        const row = await send(sent.response, sent.notes);
        turn.stored(row);
        return row;
      } finally {
        if (line.clicked === click) line.clicked = undefined;
      }
    });
  }

  // The row the saves of an item build on without asking the core: theirs, else the view's, else
  // the last one they knew; none after a command that got no answer, until the core is read.
  function knownRow(line: Line | undefined, shown: RowSource['shown']) {
    if (line?.unanswered) return undefined;
    if (line?.row !== undefined) return line.row;
    const viewed = shown();
    return viewed !== undefined ? viewed : line?.lastKnown;
  }

  function now(id: string, shown: RowSource['shown']) {
    const line = lines.get(id);
    const base = knownRow(line, shown);
    if (base === undefined) return undefined;
    const row = withSent(withSent(base, line?.sent), line?.sending);
    return { answer: line?.clicked !== undefined ? line.clicked.value : (row?.response ?? null), row };
  }

  // As the page goes, what the screen shows is stored, unless a command of the item got no answer
  // and the core has not been read since.
  function asPageGoes(id: string, shown: RowSource['shown']): PageGoing | undefined {
    const known = now(id, shown);
    return known && { ...known, onItsWay: lines.get(id)?.sending };
  }

  function sentOutside(id: string, sent: SentAnswer) {
    const line = lineOf(id);
    line.sent = sent;
    if (line.sending !== undefined) line.sending = { ...line.sending, ...sent };
  }

  const owingItems = () =>
    [...lines].filter(([, line]) => line.clicked !== undefined || line.sending !== undefined).map(([id]) => id);

  return { run, answer, now, asPageGoes, sentOutside, owingItems };
}
