import { useCallback, useEffect, useRef } from 'react';
import { useAppStore } from '../../stores/appStore';
import { useNoticeStore, type NoticeInput } from '../../stores/noticeStore';
import type { ViewId } from '../../stores/shellTypes';

// An outcome the panel showed this recently when it went had no time to be read.
const carriedWithinMs = 5_000;

interface ShownOutcome {
  notice: NoticeInput | null;
  at: number;
}

// Tells how an action of the panel ended: in the panel while it is there, else as a notice of
// the shell. The outcome the panel showed last goes on into a notice when its view is left
// within a few seconds of showing it, so that it is seen once wherever the user went; a panel
// replaced within its view (another session chosen) takes its outcome with it.
export function usePanelOutcome(view: ViewId) {
  const shown = useRef(false);
  const last = useRef<ShownOutcome | null>(null);

  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
      const outcome = last.current;
      last.current = null;
      const left = useAppStore.getState().view !== view;
      if (left && outcome?.notice && performance.now() - outcome.at < carriedWithinMs) {
        useNoticeStore.getState().post(outcome.notice);
      }
    };
  }, [view]);

  // `notice` is the outcome as the shell tells it; null when it is no news there.
  const tell = useCallback((inPanel: () => void, notice: () => NoticeInput | null) => {
    if (shown.current) {
      inPanel();
      last.current = { notice: notice(), at: performance.now() };
      return;
    }
    const told = notice();
    if (told) useNoticeStore.getState().post(told);
  }, []);

  // The panel cleared its outcome for the next action.
  const forget = useCallback(() => {
    last.current = null;
  }, []);

  return { tell, forget };
}
