import { sidebarLogoUrl } from '../components/brandAssets';
import { viewIcons } from '../components/viewIcons';
import { useI18n } from '../i18n/useI18n';
import { useAppStore } from '../stores/appStore';
import { footerEntries, isEntryActive, mainEntries, type SidebarEntry } from './sidebarEntries';

export function Sidebar() {
  const view = useAppStore((s) => s.view);
  const setView = useAppStore((s) => s.setView);
  const { t } = useI18n();

  const item = (entry: SidebarEntry) => {
    const Icon = viewIcons[entry.view];
    const active = isEntryActive(entry.view, view);
    return (
      <button
        key={entry.view}
        type="button"
        className={active ? 'sidebar__item active' : 'sidebar__item'}
        aria-current={entry.view === view ? 'page' : undefined}
        onClick={() => setView(entry.view)}
      >
        <Icon size={20} className="sidebar__icon" />
        <span className="sidebar__label">{t(entry.labelKey)}</span>
      </button>
    );
  };

  return (
    <nav className="sidebar" aria-label="Main navigation">
      <div className="sidebar__brand">
        <img className="sidebar__brand-logo" src={sidebarLogoUrl} alt="Kestrova" />
      </div>
      <div className="sidebar__main">{mainEntries.map(item)}</div>
      <div className="sidebar__footer">{footerEntries.map(item)}</div>
    </nav>
  );
}
