import { Suspense, useEffect, useRef } from 'react';
import { commandApi } from '../api/commandApi';
import { loadUiFrameworks } from '../catalog/loadCatalog';
import { translate } from '../i18n/i18n';
import { useAppStore } from '../stores/appStore';
import { useNoticeStore } from '../stores/noticeStore';
import { pageSaves } from '../views/context/pageSaves';
import AppShell from './AppShell';
import { BootFallback } from './BootFallback';
import { runStartSequence } from './startSequence';
import { ViewErrorBoundary } from './ViewErrorBoundary';
import { useSendUnsavedOnPageHide } from './useSendUnsavedOnPageHide';
import { ContextPanel, NavigatorPanel, viewFor, WelcomeCenter } from './viewModules';

export function WorkspaceApp() {
  const view = useAppStore((s) => s.view);
  const showWelcome = useAppStore((s) => s.showWelcome);
  const setView = useAppStore((s) => s.setView);
  const setShowWelcome = useAppStore((s) => s.setShowWelcome);
  const started = useRef(false);
  useSendUnsavedOnPageHide(pageSaves);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void runStartSequence(
      {
        getCompany: commandApi.getCompany,
        listSessions: commandApi.listSessions,
        loadUiFrameworks,
        listPendingChangelog: commandApi.listPendingChangelog,
      },
      useAppStore.getState(),
      (reason) => useNoticeStore.getState().post({ tone: 'error', title: translate('start.failed'), lines: [reason] }),
    );
  }, []);

  const View = viewFor(view);
  const inAssessment = view === 'assessment';

  return (
    <>
      <AppShell
        navigator={inAssessment ? <NavigatorPanel /> : undefined}
        contextPanel={inAssessment ? <ContextPanel /> : undefined}
      >
        <Suspense fallback={<BootFallback />}>
          <ViewErrorBoundary key={view} viewName={view} onReset={() => setView('home')}>
            <View />
          </ViewErrorBoundary>
        </Suspense>
      </AppShell>
      {showWelcome && (
        <Suspense fallback={null}>
          <WelcomeCenter onClose={() => setShowWelcome(false)} />
        </Suspense>
      )}
    </>
  );
}
