import { beforeEach, describe, expect, it } from 'vitest';
import type { EvidenceSummaryItem, ResponseRow } from '../api/records';
import { initialSessionState, responsesFailureOf, summaryByKey, useSessionStore } from './sessionStore';

const row = (id: string, key: string) => ({ id, stable_key: key, response: 'PASS' }) as ResponseRow;
const item = (key: string, count: number) =>
  ({ stable_key: key, count, has_pdf: false, has_image: false, type_tags: [] }) as EvidenceSummaryItem;

describe('sessionStore', () => {
  beforeEach(() => useSessionStore.getState().reset());

  it('replaces every row of a key and appends the new one', () => {
    const store = useSessionStore.getState();
    store.setResponses('s1', [row('1', 'a'), row('2', 'b'), row('3', 'a')]);
    store.updateResponse('a', row('4', 'a'));
    expect(useSessionStore.getState().responses.map((r) => r.id)).toEqual(['2', '4']);
  });

  it('keeps the summary by key and derives the counts from it', () => {
    useSessionStore.getState().setEvidenceSummary(summaryByKey([item('a', 2), item('b', 0)]));
    const { evidenceSummary, evidenceCounts } = useSessionStore.getState();
    expect(Object.keys(evidenceSummary)).toEqual(['a', 'b']);
    expect(evidenceCounts).toEqual({ a: 2, b: 0 });
  });

  it('resets every field', () => {
    const store = useSessionStore.getState();
    store.setResponses('s1', [row('1', 'a')]);
    store.setResponsesFailure('s2', 'database is locked');
    store.setActiveCategoryCode('C');
    store.setActivePartId('P');
    store.setSearchQuery('x');
    store.setFilterMode('NOT_MET');
    store.reset();
    const { responses, responsesSessionId, responsesFailure, evidenceCounts, evidenceSummary, activeCategoryCode, activePartId, searchQuery, filterMode } =
      useSessionStore.getState();
    expect({ responses, responsesSessionId, responsesFailure, evidenceCounts, evidenceSummary, activeCategoryCode, activePartId, searchQuery, filterMode }).toEqual(
      initialSessionState,
    );
  });

  it('tells a failed read only for its own session, until that session loads', () => {
    const store = useSessionStore.getState();
    store.reset();
    store.setResponsesFailure('s1', 'database is locked');
    expect(responsesFailureOf(useSessionStore.getState(), 's1')).toBe('database is locked');
    expect(responsesFailureOf(useSessionStore.getState(), 's2')).toBeNull();
    store.setResponses('s1', []);
    expect(responsesFailureOf(useSessionStore.getState(), 's1')).toBeNull();
  });
});
