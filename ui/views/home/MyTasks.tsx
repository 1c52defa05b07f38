import type { ComponentType } from 'react';
import {
  AlertTriangleIcon,
  CheckCircleIcon,
  ChevronRightIcon,
  ClipboardCheckIcon,
  type IconProps,
} from '../../components/Icons';
import { countText } from '../../i18n/countText';
import { useI18n } from '../../i18n/useI18n';
import { useAppStore } from '../../stores/appStore';
import type { ViewId } from '../../stores/shellTypes';
import type { TaskCounts } from './taskCounts';

export function MyTasks({ activeCount, tasks }: { activeCount: number; tasks: TaskCounts }) {
  const setView = useAppStore((s) => s.setView);
  const { t } = useI18n();
  const rows: { Icon: ComponentType<IconProps>; text: string; view: ViewId }[] = [
    { Icon: AlertTriangleIcon, text: countText(t, 'home.tasks.overdue', tasks.overdue), view: 'dashboard' },
    { Icon: CheckCircleIcon, text: countText(t, 'home.tasks.followUp', tasks.followUps), view: 'assessment-center' },
    { Icon: ClipboardCheckIcon, text: countText(t, 'home.tasks.campaigns', activeCount), view: 'assessment-center' },
  ];
  return (
    <section className="home-zone wcol-6">
      <h2 className="home-zone__title">{t('home.myTasks')}</h2>
      {rows.map(({ Icon, text, view }) => (
        <button key={text} type="button" className="home-tasks__item home-tasks__item--clickable" onClick={() => setView(view)}>
          <Icon size={14} className="home-tasks__icon" />
          <span className="home-tasks__text">{text}</span>
          <ChevronRightIcon size={12} className="home-tasks__chevron" />
        </button>
      ))}
    </section>
  );
}
