import { Workspace, WorkspacePageHeader } from '../components/WorkspaceTemplates';
import { viewRegistry } from '../shell/viewRegistry';
import { useAppStore } from '../stores/appStore';

// The page frame of a view whose own module is not in the program yet.
export default function PendingView() {
  const view = useAppStore((s) => s.view);
  return <Workspace kind={viewRegistry[view].kind} header={<WorkspacePageHeader view={view} />} />;
}
