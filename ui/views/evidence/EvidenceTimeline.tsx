import { useEffect, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { EvidenceAuditEntry } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { logError } from './evidenceActions';
import { formatTimelineStamp } from './evidenceFormat';

interface Props {
  evidenceId: string;
  name: string;
}

const actions: Record<string, { icon: string; label: string }> = {
  UPLOAD: { icon: '➕', label: 'evidence.timeline.attach' },
  DELETE: { icon: '❌', label: 'evidence.timeline.delete' },
  RENAME: { icon: '✏', label: 'evidence.timeline.rename' },
  REPLACE: { icon: '🔄', label: 'evidence.timeline.replace' },
  NOTE_UPDATE: { icon: '📝', label: 'evidence.timeline.updateNotes' },
};

// The history of one file, newest first.
export function EvidenceTimeline({ evidenceId, name }: Props) {
  const { t, locale } = useI18n();
  const [entries, setEntries] = useState<EvidenceAuditEntry[] | null>(null);

  useEffect(() => {
    let current = true;
    commandApi.listEvidenceAudit(evidenceId).then(
      (list) => current && setEntries(list),
      (error) => logError('[EvidenceTimeline] Load error:', error),
    );
    return () => {
      current = false;
    };
  }, [evidenceId]);

  return (
    <div className="evidence-timeline">
      <h5 className="evidence-timeline__title">{name}</h5>
      {entries === null && <p className="evidence-timeline__status">{t('evidence.timeline.loading')}</p>}
      {entries?.length === 0 && <p className="evidence-timeline__status">{t('evidence.timeline.empty')}</p>}
      {entries && entries.length > 0 && (
        <ol className="evidence-timeline__list">
          {entries.map((entry) => {
            const known = Object.hasOwn(actions, entry.action) ? actions[entry.action] : null;
            return (
              <li key={entry.id} className="evidence-timeline__entry">
                <span className="evidence-timeline__icon" aria-hidden="true">
                  {known ? known.icon : '📋'}
                </span>
                <span className="evidence-timeline__action">{known ? t(known.label) : entry.action}</span>
                {entry.detail && <span className="evidence-timeline__detail">{entry.detail}</span>}
                <time className="evidence-timeline__time" dateTime={entry.created_at}>
                  {formatTimelineStamp(entry.created_at, locale)}
                </time>
              </li>
            );
          })}
        </ol>
      )}
    </div>
  );
}
