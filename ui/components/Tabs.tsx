import type { ReactNode } from 'react';
import { joinClasses } from './classNames';
import './Tabs.css';

export interface TabEntry {
  id: string;
  label: ReactNode;
  icon?: ReactNode;
  badge?: ReactNode;
}

export interface TabsProps {
  tabs: readonly TabEntry[];
  activeId: string;
  onChange: (id: string) => void;
  size?: string;
  className?: string;
}

export function Tabs({ tabs, activeId, onChange, size = 'md', className = '' }: TabsProps) {
  return (
    <div role="tablist" className={joinClasses('tabs', `tabs-${size}`, className)}>
      {tabs.map((tab) => {
        const active = tab.id === activeId;
        return (
          <button
            key={tab.id}
            type="button"
            role="tab"
            aria-selected={active}
            className={active ? 'tabs__item active' : 'tabs__item'}
            onClick={() => onChange(tab.id)}
          >
            {tab.icon && <span className="tabs__icon">{tab.icon}</span>}
            <span className="tabs__label">{tab.label}</span>
            {tab.badge != null && <span className="tabs__badge">{tab.badge}</span>}
          </button>
        );
      })}
    </div>
  );
}

export function TabPanel({ active, children }: { active: boolean; children?: ReactNode }) {
  if (!active) return null;
  return (
    <div role="tabpanel" className="tab-panel">
      {children}
    </div>
  );
}
