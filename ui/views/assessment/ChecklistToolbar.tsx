import { useI18n } from '../../i18n/useI18n';
import { useSessionStore, type FilterMode } from '../../stores/sessionStore';

const filters: { mode: FilterMode; key: string }[] = [
  { mode: 'ALL', key: 'filter.all' },
  { mode: 'UNANSWERED', key: 'filter.unanswered' },
  { mode: 'NOT_MET', key: 'filter.notMet' },
  { mode: 'MISSING_EVIDENCE', key: 'filter.missingEvidence' },
];

export function ChecklistToolbar({ shown, total }: { shown: number; total: number }) {
  const { t } = useI18n();
  const searchQuery = useSessionStore((s) => s.searchQuery);
  const filterMode = useSessionStore((s) => s.filterMode);
  const setSearchQuery = useSessionStore((s) => s.setSearchQuery);
  const setFilterMode = useSessionStore((s) => s.setFilterMode);
  return (
    <div className="checklist-toolbar">
      <input
        type="search"
        className="checklist-toolbar__search"
        placeholder={t('checklist.searchPlaceholder')}
        value={searchQuery}
        onChange={(event) => setSearchQuery(event.target.value)}
      />
      <div className="checklist-toolbar__filters">
        {filters.map(({ mode, key }) => (
          <button
            key={mode}
            type="button"
            className={`checklist-toolbar__filter${filterMode === mode ? ' active' : ''}`}
            aria-pressed={filterMode === mode}
            onClick={() => setFilterMode(mode)}
          >
            {t(key)}
          </button>
        ))}
      </div>
      <span className="checklist-toolbar__count">
        {shown}/{total}
      </span>
    </div>
  );
}
