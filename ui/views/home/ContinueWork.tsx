import type { Session } from '../../api/records';
import { Button } from '../../components/Button';
import { Card } from '../../components/Card';
import { PlayIcon } from '../../components/Icons';
import { catalogForSession } from '../../catalog/sessionCatalog';
import { frameworkLabel } from '../../catalog/frameworkLabel';
import { useI18n } from '../../i18n/useI18n';
import { useAppStore } from '../../stores/appStore';
import { resumeSession } from './resumeSession';

export function ContinueWork({ sessions }: { sessions: Session[] }) {
  const { t } = useI18n();
  const resume = (session: Session) => resumeSession(session, (s) => catalogForSession(s), useAppStore.getState());

  return (
    <section className="home-zone wcol-6">
      <h2 className="home-zone__title">{t('home.continueWork')}</h2>
      {sessions.length === 0 && <p className="home-zone__empty">{t('home.noActiveWork')}</p>}
      {sessions.map((session) => (
        <Card key={session.id} variant="interactive" padding="sm" className="home-session-row" onClick={() => resume(session)}>
          <div className="home-session-row__text">
            <strong className="home-session-row__name">{session.name}</strong>
            <span className="home-session-row__meta">{frameworkLabel(session.framework_id, t)}</span>
          </div>
          <Button
            variant="primary"
            size="sm"
            icon={<PlayIcon size={10} />}
            onClick={(event) => {
              event.stopPropagation();
              void resume(session);
            }}
          >
            {t('home.continue')}
          </Button>
        </Card>
      ))}
    </section>
  );
}
