import { useEffect } from 'react';
import { sendDraftsNow, type DraftSaves } from './answerDrafts';

// Closing the window or reloading the page stores the typed text as leaving the item does. The
// window fires only beforeunload before it closes, a browser both events: the same drafts go once.
export function useSendDraftsOnPageHide(saves: DraftSaves) {
  useEffect(() => {
    let sent: unknown = null;
    const send = () => {
      const { drafts } = saves.store.getState();
      if (drafts === sent) return;
      sent = drafts;
      sendDraftsNow(saves);
    };
    window.addEventListener('beforeunload', send);
    window.addEventListener('pagehide', send);
    return () => {
      window.removeEventListener('beforeunload', send);
      window.removeEventListener('pagehide', send);
    };
  }, [saves]);
}
