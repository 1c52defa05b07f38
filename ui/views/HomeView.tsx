import { useMemo } from 'react';
import { logoUrl } from '../components/brandAssets';
import { Card } from '../components/Card';
import { DashboardTemplate, Workspace, WorkspacePageHeader } from '../components/WorkspaceTemplates';
import { greetingKey } from '../i18n/greeting';
import { useI18n } from '../i18n/useI18n';
import { useAppStore } from '../stores/appStore';
import { ContinueWork } from './home/ContinueWork';
import { activeSessions, homeTitle, recentSessions } from './home/homeLists';
import { MyTasks } from './home/MyTasks';
import { QuickStart } from './home/QuickStart';
import { RecentActivity } from './home/RecentActivity';
import { SystemStatus } from './home/SystemStatus';
import './home/HomeView.css';

export default function HomeView() {
  const sessions = useAppStore((s) => s.sessions);
  const companyName = useAppStore((s) => s.company?.name);
  const { t } = useI18n();
  const active = useMemo(() => activeSessions(sessions), [sessions]);
  const recent = useMemo(() => recentSessions(sessions), [sessions]);

  return (
    <Workspace
      kind="dashboard"
      header={<WorkspacePageHeader view="home" title={homeTitle(t(greetingKey(new Date())), companyName)} />}
    >
      <DashboardTemplate>
        <div className="workspace-grid">
          <Card className="home-hero wcol-3">
            <img className="home-hero__logo-img" src={logoUrl} alt="Kestrova" decoding="async" />
          </Card>
          <ContinueWork sessions={active} />
          <QuickStart />
          <MyTasks activeCount={active.length} />
          <SystemStatus />
          <RecentActivity sessions={recent} />
        </div>
      </DashboardTemplate>
    </Workspace>
  );
}
