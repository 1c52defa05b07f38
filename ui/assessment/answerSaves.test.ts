import { beforeEach, describe, expect, it } from 'vitest';
import { useSessionStore } from '../stores/sessionStore';
import { shownRow, storeRow } from './answerSaves';
import { responseRow } from './responseRowFixture';

const held = responseRow({ session_id: 's1', stable_key: 'K::001', notes: 'Cũ' });

beforeEach(() => useSessionStore.getState().reset());

describe('the row the checklist holds for a save', () => {
  it.each([
    ['none before the answers are loaded', null, 's1', 'K::001', undefined],
    ["none for another session's item", 's1', 's2', 'K::001', undefined],
    ['unanswered for an item without a row', 's1', 's1', 'K::002', null],
    ['the row of the item', 's1', 's1', 'K::001', held],
  ])('is %s', (_name, loaded, sessionId, stableKey, expected) => {
    if (loaded !== null) useSessionStore.getState().setResponses(loaded, [held]);
    expect(shownRow(sessionId, stableKey)).toEqual(expected);
  });
});

describe('a stored row', () => {
  it("replaces the item's row of the session the checklist holds, and no other session's", () => {
    useSessionStore.getState().setResponses('s1', [held]);
    storeRow(responseRow({ session_id: 's2', stable_key: 'K::001', notes: 'Khác' }));
    storeRow(responseRow({ session_id: 's1', stable_key: 'K::001', notes: 'Mới' }));
    expect(useSessionStore.getState().responses.map((r) => r.notes)).toEqual(['Mới']);
  });
});
