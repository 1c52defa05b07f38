import { TabPanel, Tabs } from '../components/Tabs';
import { useI18n } from '../i18n/useI18n';
import type { ContextPanelTab } from '../stores/shellTypes';
import { useUiStore } from '../stores/uiStore';
import './panels/panels.css';

const tabs: ContextPanelTab[] = ['resources', 'evidence', 'finding', 'action'];

// The context column's frame until the requirement panel takes it over.
export default function ContextPanel() {
  const tab = useUiStore((s) => s.contextPanelTab);
  const setTab = useUiStore((s) => s.setContextPanelTab);
  const { t } = useI18n();
  return (
    <div className="side-panel side-panel--context">
      <Tabs
        size="sm"
        tabs={tabs.map((id) => ({ id, label: t(`context.${id}`) }))}
        activeId={tab}
        onChange={(id) => setTab(id as ContextPanelTab)}
      />
      <TabPanel active>
        <p className="side-panel__empty">{t('context.selectItem')}</p>
      </TabPanel>
    </div>
  );
}
