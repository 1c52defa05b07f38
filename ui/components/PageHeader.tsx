import type { ReactNode } from 'react';
import { useI18n } from '../i18n/useI18n';
import { descriptionFor, sectionTitleFor } from '../shell/viewHeadings';
import { viewRegistry, type ViewId } from '../shell/viewRegistry';
import { useAppStore } from '../stores/appStore';

export function PageHeader({ icon, title, description }: { icon?: ReactNode; title: ReactNode; description?: ReactNode }) {
  return (
    <header className="page-header">
      {icon && <div className="page-header__icon">{icon}</div>}
      <div className="page-header__text">
        <h1 className="page-header__title">{title}</h1>
        {description && <p className="page-header__description">{description}</p>}
      </div>
    </header>
  );
}

// The page header of a view: its icon, title and description from the view registry unless given.
export function WorkspacePageHeader({ view, title, description }: { view?: ViewId; title?: ReactNode; description?: ReactNode }) {
  const currentView = useAppStore((s) => s.view);
  const { t } = useI18n();
  const id = view ?? currentView;
  const Icon = viewRegistry[id].icon;
  return (
    <PageHeader
      icon={<Icon size={22} />}
      title={title ?? sectionTitleFor(id, t)}
      description={description ?? descriptionFor(id, t)}
    />
  );
}
