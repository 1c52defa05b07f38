import type { CatalogItem } from '../../catalog/catalogTypes';
import { TabPanel, Tabs } from '../../components/Tabs';
import { useI18n } from '../../i18n/useI18n';
import type { ContextPanelTab } from '../../stores/shellTypes';
import EvidenceManager from '../evidence/EvidenceManager';
import { AnswersLoading } from '../assessment/AnswersLoading';
import { ActionPlanForm } from './ActionPlanForm';
import { FindingNotesForm } from './FindingNotesForm';
import type { LegalBasisItem } from './legalBasis';
import { LegalBasisTab } from './LegalBasisTab';
import type { AnswerForms } from './useAnswerForms';
import './contextPanel.css';
import '../panels/panels.css';

const tabs: { id: ContextPanelTab; icon: string }[] = [
  { id: 'resources', icon: '📖' },
  { id: 'evidence', icon: '📷' },
  { id: 'finding', icon: '🔍' },
  { id: 'action', icon: '🔧' },
];

export interface ContextPanelViewProps {
  tab: ContextPanelTab;
  onTab: (tab: ContextPanelTab) => void;
  activeKey: string | null;
  item: CatalogItem | null;
  title: string;
  legalItem: LegalBasisItem | null;
  failing: boolean;
  editable: boolean;
  closed: boolean;
  forms: AnswerForms;
  // Why the answers could not be read, shown instead of their loading line.
  loadFailure: string | null;
}

// The tabs, the shared message line and the active tab's content; the answer's own tabs once its
// row has loaded.
export function ContextPanelView({ tab, onTab, activeKey, item, title, legalItem, failing, editable, closed, forms, loadFailure }: ContextPanelViewProps) {
  const { t } = useI18n();
  const loading = tab !== 'resources' && !forms.loaded;
  return (
    <div className="side-panel side-panel--context context-panel">
      <Tabs
        size="sm"
        tabs={tabs.map(({ id, icon }) => ({ id, icon, label: t(`context.${id}`) }))}
        activeId={tab}
        onChange={(id) => onTab(id as ContextPanelTab)}
      />
      {forms.message && (
        <p className={`context-panel__message context-panel__message--${forms.message.ok ? 'ok' : 'failed'}`} role="status">
          {t(forms.message.textKey)}
          {forms.message.reason && <span className="context-panel__message-reason">: {forms.message.reason}</span>}
        </p>
      )}
      <TabPanel active>
        {activeKey === null ? (
          <p className="side-panel__empty">{t('context.selectItem')}</p>
        ) : (
          item &&
          legalItem && (
            <div className="context-panel__body">
              <h2 className="context-panel__title">{title}</h2>
              {tab === 'resources' && <LegalBasisTab key={item.stableKey} item={legalItem} />}
              {loading && (
                <AnswersLoading failure={loadFailure} className="context-panel__loading" />
              )}
              {tab === 'evidence' && !loading && <EvidenceManager />}
              {tab === 'finding' && !loading && (
                <FindingNotesForm
                  notes={forms.fields.notes}
                  onChange={(notes) => forms.change({ notes })}
                  editable={editable}
                  closed={closed}
                  saving={forms.saving}
                  onSave={forms.saveFinding}
                />
              )}
              {tab === 'action' && !loading && (
                <ActionPlanForm
                  failing={failing}
                  fields={forms.fields}
                  onChange={forms.change}
                  editable={editable}
                  saving={forms.saving}
                  onSave={forms.saveAction}
                />
              )}
            </div>
          )
        )}
      </TabPanel>
    </div>
  );
}
