import { describe, expect, it, vi } from 'vitest';
import { deferred } from '../api/deferred';
import type { ResponseRow } from '../api/records';
import { createItemSaveQueue, itemRowSource } from './itemSaveQueue';
import { responseRow } from './responseRowFixture';

const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

// The view's row (undefined: the view does not hold the item's session) and the core's.
function rows(shown: ResponseRow | null | undefined, stored: ResponseRow | undefined = responseRow({ notes: 'from the core' })) {
  return { shown: vi.fn(() => shown), read: vi.fn(async () => stored) };
}

describe('the saves of one item', () => {
  it('run one at a time in the order queued, while another item does not wait', async () => {
    const queue = createItemSaveQueue();
    const source = rows(null);
    const first = deferred<string>();
    const started: string[] = [];
    const a1 = queue.run('A', source, () => (started.push('A1'), first.promise));
    const a2 = queue.run('A', source, async () => (started.push('A2'), 'A2'));
    const b1 = queue.run('B', source, async () => (started.push('B1'), 'B1'));
    await settled();
    expect(started).toEqual(['A1', 'B1']);
    first.resolve('A1');
    expect(await Promise.all([a1, a2, b1])).toEqual(['A1', 'A2', 'B1']);
    expect(started).toEqual(['A1', 'B1', 'A2']);
  });

  it.each([
    ['the view holds', responseRow({ notes: 'shown' }), 'shown', 0],
    ['the view does not hold the session of', undefined, 'from the core', 1],
  ])('build on the row the save before stored, else the row %s the item', async (_name, shown, first, reads) => {
    const queue = createItemSaveQueue();
    const source = rows(shown);
    const seen: (string | null | undefined)[] = [];
    const gate = deferred<void>();
    const before = queue.run('A', source, async (turn) => {
      seen.push((await turn.row())?.notes);
      await gate.promise;
      turn.stored(responseRow({ notes: 'stored' }));
    });
    const after = queue.run('A', source, async (turn) => seen.push((await turn.row())?.notes));
    gate.resolve();
    await Promise.all([before, after]);
    expect(seen).toEqual([first, 'stored']);
    expect(source.read).toHaveBeenCalledTimes(reads);
  });

  // The view shows PASS, the core holds N_A: a command that got no answer may have stored it.
  it.each([
    ['answered with an error, which stored nothing, build on the row as it was', 'Không tìm thấy phiên đánh giá.', 'PASS', 0],
    ['that got no answer read the core though the view holds the row, and those after build on what it read', new TypeError('Failed to fetch'), 'N_A', 1],
    ['whose reply could not be read read the core too', new SyntaxError('Unexpected end of JSON input'), 'N_A', 1],
  ])('go on after a command %s', async (_name, failure, next, reads) => {
    const queue = createItemSaveQueue();
    const source = rows(responseRow({ response: 'PASS' }), responseRow({ response: 'N_A' }));
    const failed = queue.run('A', source, async (turn) => {
      turn.sending({ response: 'FAIL' });
      throw failure;
    });
    await expect(failed).rejects.toBe(failure);
    expect(await queue.run('A', source, (turn) => turn.answer())).toBe(next);
    await settled();
    expect(await queue.run('A', source, (turn) => turn.answer())).toBe(next);
    expect(source.read).toHaveBeenCalledTimes(reads);
  });
});

describe('an answer clicked', () => {
  it('sends its save and nothing else, with the notes the view holds', async () => {
    const queue = createItemSaveQueue();
    const api = { listResponses: vi.fn(async () => [responseRow({ notes: 'from the core' })]) };
    const shown = vi.fn(() => responseRow({ response: 'FAIL', notes: 'Cũ' }));
    const send = vi.fn(async (answer: string | null, notes: string | null) => responseRow({ response: answer, notes }));
    await queue.answer('A', 'PASS', itemRowSource(api, shown, 's1', 'K::001'), send);
    expect(send.mock.calls).toEqual([['PASS', 'Cũ']]);
    expect(api.listResponses).not.toHaveBeenCalled();
    expect(shown).toHaveBeenCalledWith('s1', 'K::001');
  });

  it('is the answer the saves before it send, until it is stored', async () => {
    const queue = createItemSaveQueue();
    const source = rows(responseRow({ response: 'FAIL', notes: 'Cũ' }));
    const gate = deferred<void>();
    const answers: (string | null)[] = [];
    const before = queue.run('A', source, async (turn) => {
      await gate.promise;
      answers.push(await turn.answer());
    });
    const send = vi.fn(async (answer: string | null, notes: string | null) => responseRow({ response: answer, notes }));
    const clicked = queue.answer('A', 'PASS', source, send);
    expect(queue.now('A', source.shown)?.answer).toBe('PASS');
    const after = queue.run('A', source, async (turn) => answers.push(await turn.answer()));
    gate.resolve();
    await Promise.all([before, clicked, after]);
    expect(answers).toEqual(['PASS', 'PASS']);
    expect(send).toHaveBeenCalledWith('PASS', 'Cũ');
  });

  it('that was refused is not sent by the saves after it', async () => {
    const queue = createItemSaveQueue();
    const source = rows(responseRow({ response: 'FAIL' }), responseRow({ response: 'FAIL' }));
    const clicked = queue.answer('A', 'PASS', source, () => Promise.reject('Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa.'));
    const after = queue.run('A', source, (turn) => turn.answer());
    await expect(clicked).rejects.toBeDefined();
    expect(await after).toBe('FAIL');
  });

  it('last is sent by the save of an earlier one still waiting too, so none sends an older answer', async () => {
    const queue = createItemSaveQueue();
    const source = rows(null);
    const sent: (string | null)[] = [];
    const send = async (answer: string | null) => (sent.push(answer), responseRow({ response: answer }));
    const first = queue.answer('A', 'FAIL', source, send);
    const second = queue.answer('A', 'PASS', source, send);
    expect(queue.now('A', source.shown)?.answer).toBe('PASS');
    expect(await first).toEqual(responseRow({ response: 'PASS' }));
    await second;
    expect(sent).toEqual(['PASS', 'PASS']);
  });
});

describe('an answer and notes sent as the page goes', () => {
  it('are what the saves still to run build on, over the row of a save started before them', async () => {
    const queue = createItemSaveQueue();
    const source = rows(responseRow({ response: 'FAIL', notes: null }));
    const inFlight = deferred<void>();
    const before = queue.run('A', source, async (turn) => {
      await inFlight.promise;
      turn.stored(responseRow({ response: 'FAIL', notes: null }));
    });
    const send = vi.fn(async (answer: string | null, notes: string | null) => responseRow({ response: answer, notes }));
    const clicked = queue.answer('A', 'PASS', source, send);
    await settled();
    expect(queue.now('A', source.shown)).toEqual({ answer: 'PASS', row: responseRow({ response: 'FAIL', notes: null }) });
    queue.sentOutside('A', { response: 'PASS', notes: 'Lối thoát bị chắn' });
    inFlight.resolve();
    await Promise.all([before, clicked]);
    expect(send.mock.calls).toEqual([['PASS', 'Lối thoát bị chắn']]);
  });

  it('give way to the row of a save started after them', async () => {
    const queue = createItemSaveQueue();
    const source = rows(responseRow({ response: 'FAIL', notes: null }));
    queue.sentOutside('A', { response: 'FAIL', notes: 'Mới' });
    expect(queue.now('A', source.shown)?.row?.notes).toBe('Mới');
    await queue.run('A', source, async (turn) => {
      expect((await turn.row())?.notes).toBe('Mới');
      turn.stored(responseRow({ response: 'FAIL', notes: 'Mới hơn' }));
    });
    expect(queue.now('A', () => responseRow({ notes: 'Mới hơn' }))?.row?.notes).toBe('Mới hơn');
  });

  it('build on the row the view held when the saves were queued, once it lets go of the session', () => {
    const queue = createItemSaveQueue();
    const source = { shown: vi.fn(() => responseRow({ response: 'FAIL', notes: 'Cũ' })), read: vi.fn(async () => undefined) };
    void queue.answer('A', 'PASS', source, () => new Promise(() => undefined));
    expect(queue.now('A', () => undefined)).toEqual({ answer: 'PASS', row: responseRow({ response: 'FAIL', notes: 'Cũ' }) });
  });

  // An answer the core stored whose reply was lost: the view and the saves before it hold an
  // older row, which may not be sent over it.
  it.each([
    ['the view still holds the session', responseRow({ response: 'FAIL', notes: 'Cũ' })],
    ['the view has let go of the session', undefined],
  ])('are unknown after a save that got no answer while %s, until a save reads the core', async (_name, shownAfter) => {
    const queue = createItemSaveQueue();
    let shown: ResponseRow | undefined = responseRow({ response: 'FAIL', notes: 'Cũ' });
    const source = { shown: () => shown, read: vi.fn(async () => responseRow({ response: 'PASS', notes: 'Cũ' })) };
    await queue.run('A', source, async (turn) => turn.stored(responseRow({ response: 'FAIL', notes: 'Cũ' })));
    const clicked = queue.answer('A', 'PASS', source, () => Promise.reject(new TypeError('Failed to fetch')));
    await expect(clicked).rejects.toBeInstanceOf(TypeError);
    shown = shownAfter;
    expect(queue.now('A', source.shown)).toBeUndefined();
    expect(queue.asPageGoes('A', source.shown)).toBeUndefined();
    await queue.run('A', source, (turn) => turn.row());
    await settled();
    expect(queue.now('A', source.shown)).toEqual({ answer: 'PASS', row: responseRow({ response: 'PASS', notes: 'Cũ' }) });
    expect(source.read).toHaveBeenCalledTimes(1);
  });

  it('are what the view shows after a save answered with an error, which stored nothing', async () => {
    const queue = createItemSaveQueue();
    const source = rows(responseRow({ response: 'FAIL', notes: 'Cũ' }));
    const clicked = queue.answer('A', 'PASS', source, () => Promise.reject('Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa.'));
    await expect(clicked).rejects.toBeDefined();
    expect(queue.asPageGoes('A', source.shown)).toEqual({ answer: 'FAIL', row: responseRow({ response: 'FAIL', notes: 'Cũ' }) });
    expect(source.read).not.toHaveBeenCalled();
  });

  it('are what the view shows after a read of the core that got no answer, which stored nothing', async () => {
    const queue = createItemSaveQueue();
    let shown: ResponseRow | undefined;
    const source = { shown: () => shown, read: vi.fn(() => Promise.reject(new TypeError('Failed to fetch'))) };
    await expect(queue.run('A', source, (turn) => turn.row())).rejects.toBeInstanceOf(TypeError);
    shown = responseRow({ response: 'FAIL', notes: 'Cũ' });
    expect(queue.asPageGoes('A', source.shown)).toEqual({ answer: 'FAIL', row: shown });
  });

  it('are unknown where only the core knows the row', () => {
    const queue = createItemSaveQueue();
    expect(queue.now('A', () => undefined)).toBeUndefined();
  });
});
