import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { I18nProvider } from './i18n/I18nProvider';
import { RootErrorBoundary } from './shell/RootErrorBoundary';
import { WorkspaceApp } from './shell/WorkspaceApp';
import './styles/global.css';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <RootErrorBoundary>
      <I18nProvider>
        <WorkspaceApp />
      </I18nProvider>
    </RootErrorBoundary>
  </StrictMode>,
);
