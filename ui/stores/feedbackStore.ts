import { createStore, type StoreApi } from 'zustand/vanilla';
import type { CreateFeedbackInput } from '../api/inputs';
import type { FeedbackItem } from '../api/records';

export type FeedbackCategory = 'CONTENT_ERROR' | 'LEGAL_CITATION' | 'BUG' | 'FEATURE_REQUEST' | 'OTHER';

export interface FeedbackState {
  // Latest first, as listed, with the items sent since in front.
  items: FeedbackItem[];
  title: string;
  description: string;
  category: FeedbackCategory;
  submitting: boolean;
}

export interface FeedbackActions {
  load: () => Promise<void>;
  setTitle: (title: string) => void;
  setDescription: (description: string) => void;
  setCategory: (category: FeedbackCategory) => void;
  submit: () => Promise<void>;
}

export type FeedbackStore = StoreApi<FeedbackState & FeedbackActions>;

export interface FeedbackDeps {
  listFeedback: () => Promise<FeedbackItem[]>;
  createFeedback: (input: CreateFeedbackInput) => Promise<FeedbackItem>;
  logError: (...data: unknown[]) => void;
}

export const initialFeedbackState: FeedbackState = {
  items: [],
  title: '',
  description: '',
  category: 'CONTENT_ERROR',
  submitting: false,
};

export function canSubmit({ title, submitting }: Pick<FeedbackState, 'title' | 'submitting'>): boolean {
  return title.trim() !== '' && !submitting;
}

// Only category, title and description are sent; a blank description goes as null.
export function createInputOf({ category, title, description }: FeedbackState): CreateFeedbackInput {
  const details = description.trim();
  return { category, title: title.trim(), description: details === '' ? null : details };
}

// Items sent before the list arrived stay in front of it, once.
export function withListed(sent: FeedbackItem[], listed: FeedbackItem[]): FeedbackItem[] {
  const listedIds = new Set(listed.map((item) => item.id));
  return [...sent.filter((item) => !listedIds.has(item.id)), ...listed];
}

// One store for each time the view is shown: nothing of it is kept once the view is left.
export function createFeedbackStore(deps: FeedbackDeps): FeedbackStore {
  let loadStarted = false;
  return createStore<FeedbackState & FeedbackActions>()((set, get) => ({
    ...initialFeedbackState,
    // Listed once while the view is open; a failed list leaves the history empty, unsaid.
    load: async () => {
      if (loadStarted) return;
      loadStarted = true;
      try {
        const listed = await deps.listFeedback();
        set((s) => ({ items: withListed(s.items, listed) }));
      } catch {
        // The history card stays hidden.
      }
    },
    setTitle: (title) => set({ title }),
    setDescription: (description) => set({ description }),
    setCategory: (category) => set({ category }),
    submit: async () => {
      const state = get();
      if (!canSubmit(state)) return;
      set({ submitting: true });
      try {
        const item = await deps.createFeedback(createInputOf(state));
        set((s) => ({ items: [item, ...s.items], title: '', description: '' }));
      } catch (error) {
        // The fields keep their text; the user is shown nothing.
        deps.logError('[Feedback] Submit error:', error);
      } finally {
        set({ submitting: false });
      }
    },
  }));
}
