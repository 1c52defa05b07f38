import type { FrameworkEntry } from '../../catalog/frameworks';
import { Badge } from '../../components/Badge';
import { Card } from '../../components/Card';
import { useI18n } from '../../i18n/useI18n';

// One card per framework: its name, item count, status (or the reference badge) and parts.
export function FrameworkCards({
  frameworks,
  selectedId,
  reference,
  onSelect,
}: {
  frameworks: readonly FrameworkEntry[];
  selectedId: string | null;
  reference: boolean;
  onSelect: (id: string) => void;
}) {
  const { t, pickLabel } = useI18n();
  return (
    <div className="library-view__grid">
      {frameworks.map((entry) => (
        <Card
          key={entry.id}
          variant={entry.id === selectedId ? 'interactive' : 'outlined'}
          onClick={() => onSelect(entry.id)}
        >
          <div className="library-view__card-content">
            <strong className="library-view__card-name">{pickLabel(entry.nameVi, entry.nameEn)}</strong>
            <div className="library-view__card-meta">
              <Badge variant="brand">
                {entry.itemCount ?? 0} {t('library.items')}
              </Badge>
              {reference ? (
                <Badge>{t('library.referenceOnly')}</Badge>
              ) : (
                <Badge variant="success">{entry.status}</Badge>
              )}
            </div>
            {entry.parts && entry.parts.length > 0 && (
              <div className="library-view__card-parts">
                {entry.parts.map((part) => (
                  <span key={part.id} className="library-view__part-tag">
                    {pickLabel(part.nameVi, part.nameEn)} ({part.itemCount ?? 0})
                  </span>
                ))}
              </div>
            )}
          </div>
        </Card>
      ))}
    </div>
  );
}
