import type { Session } from '../../api/records';
import { Badge } from '../../components/Badge';
import { relativeTime } from '../../i18n/relativeTime';
import { useI18n } from '../../i18n/useI18n';

export function RecentActivity({ sessions }: { sessions: Session[] }) {
  const { t } = useI18n();
  const now = new Date();
  return (
    <section className="home-zone wcol-12">
      <h2 className="home-zone__title">{t('home.recentActivity')}</h2>
      {sessions.length === 0 && <p className="home-zone__empty">{t('home.noRecentActivity')}</p>}
      {sessions.map((session) => {
        const done = session.status === 'CLOSED';
        return (
          <div key={session.id} className="home-recent__item">
            <span className="home-recent__name">{session.name}</span>
            <span className="home-recent__period">{session.period_label}</span>
            <Badge variant={done ? 'success' : 'brand'}>{t(done ? 'home.session.done' : 'home.session.active')}</Badge>
            <span className="home-recent__time">{relativeTime(session.updated_at, now, t)}</span>
          </div>
        );
      })}
    </section>
  );
}
