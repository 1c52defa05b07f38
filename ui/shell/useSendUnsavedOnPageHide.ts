import { useEffect } from 'react';
import { sendUnsavedNow, type DraftSaves } from '../views/context/answerDrafts';

// Closing the window or reloading the page stores the typed text as leaving the item does, the
// answers clicked and not stored yet, and the saves not answered yet, whatever view shows: the
// drafts and the line of saves outlive the checklist. The window fires only beforeunload before
// it closes, a browser both events: the same drafts go once per going; a page shown again may go
// again.
export function useSendUnsavedOnPageHide(saves: DraftSaves) {
  useEffect(() => {
    let sent: unknown = null;
    const send = () => {
      const { drafts } = saves.store.getState();
      if (drafts === sent) return;
      sent = drafts;
      sendUnsavedNow(saves);
    };
    const shownAgain = () => {
      sent = null;
    };
    window.addEventListener('beforeunload', send);
    window.addEventListener('pagehide', send);
    window.addEventListener('pageshow', shownAgain);
    return () => {
      window.removeEventListener('beforeunload', send);
      window.removeEventListener('pagehide', send);
      window.removeEventListener('pageshow', shownAgain);
    };
  }, [saves]);
}
