import { scoreColour } from '../utils';
import type { ReportScores } from '../reportTypes';

// The weighted score in a ring with its tier and completion below.
export function ScoreGauge({ scores }: { scores: ReportScores }) {
  const colour = scoreColour(scores.weighted_compliance_pct);
  return (
    <div className="chart-block chart-block--gauge" data-chart-id="score-gauge">
      <div className="score-gauge__ring" style={{ borderColor: colour, color: colour }}>
        {Math.round(scores.weighted_compliance_pct)}%
      </div>
      <div className="score-gauge__tier">
        {`Compliance Score — ${scores.compliance_tier_emoji} ${scores.compliance_tier_label}`}
      </div>
      <div className="score-gauge__detail">
        {`Hoàn thiện: ${scores.answered}/${scores.total} · Critical: ${scores.risk_gaps.critical} · High: ${scores.risk_gaps.high}`}
      </div>
    </div>
  );
}
