import { useI18n } from '../../i18n/useI18n';
import { useSessionStore } from '../../stores/sessionStore';
import { useUiStore } from '../../stores/uiStore';

// The evidence tab of the context panel: the files of the active requirement's answer.
export default function EvidenceManager() {
  const { t } = useI18n();
  const activeKey = useUiStore((s) => s.activeRequirementKey);
  const response = useSessionStore((s) => s.responses.find((r) => r.stable_key === activeKey) ?? null);
  if (!activeKey) return <p className="side-panel__empty">{t('context.selectItem')}</p>;
  if (!response) return <p className="side-panel__empty">{t('evidence.respondFirst')}</p>;
  return <div className="evidence-manager" />;
}
