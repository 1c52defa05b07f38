import type { EvidenceRow } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { qualityScore } from './evidenceQuality';

// The completeness bar of the answer's files and the checks that failed.
export function EvidenceQuality({ rows }: { rows: readonly EvidenceRow[] }) {
  const { t } = useI18n();
  const score = qualityScore(rows);
  return (
    <div className={`evidence-manager__quality evidence-manager__quality--${score.tone}`}>
      <div className="evidence-manager__quality-label">
        {t('evidence.quality.score')} ({score.passed}/{score.total})
      </div>
      <div className="evidence-manager__quality-track">
        <div className="evidence-manager__quality-bar" style={{ width: `${score.percent}%` }} />
      </div>
      <ul className="evidence-manager__quality-issues">
        {score.checks
          .filter((check) => !check.passed)
          .map((check) => (
            <li key={check.id}>⚠ {t(`evidence.quality.${check.id}`)}</li>
          ))}
      </ul>
    </div>
  );
}
