import type { FrameworkEntry } from '../../catalog/frameworks';
import { Badge } from '../../components/Badge';
import { useI18n } from '../../i18n/useI18n';

// The chosen framework's details, or the hint to choose one.
export function FrameworkPreview({ framework }: { framework: FrameworkEntry | null }) {
  const { t, pickLabel } = useI18n();
  if (!framework) return <p className="ws-library__preview-empty">{t('library.selectItem')}</p>;
  return (
    <>
      <h3 className="ws-library__preview-title">{pickLabel(framework.nameVi, framework.nameEn)}</h3>
      <div className="ws-library__preview-meta">
        <Badge variant="brand">
          {framework.itemCount ?? 0} {t('library.items')}
        </Badge>
        <Badge>{framework.id}</Badge>
        {framework.status && <Badge variant="success">{framework.status}</Badge>}
      </div>
      {framework.parts && framework.parts.length > 0 && (
        <div className="library-view__card-parts">
          {framework.parts.map((part) => (
            <span key={part.id} className="library-view__part-tag">
              {pickLabel(part.nameVi, part.nameEn)} — {part.itemCount ?? 0} {t('library.items')}
            </span>
          ))}
        </div>
      )}
    </>
  );
}
