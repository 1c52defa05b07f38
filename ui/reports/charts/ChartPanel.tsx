import { useMemo } from 'react';
import type { CategoryStat, ResponseRow, SessionStats } from '../../api/records';
import { answerLabels } from '../../assessment/assessment';
import { useI18n } from '../../i18n/useI18n';
import type { ReportCatalog } from '../reportTypes';
import { computeReportScores } from '../data/reportScores';
import { CategoryBarBlock, RadarBlock } from './CategoryCharts';
import { categoryPoints, resultSlices, riskSlices, sliceSum } from './chartData';
import { ScoreGauge } from './ScoreGauge';
import { SliceChartBlock } from './SliceChartBlock';
import './ChartPanel.css';

export interface ChartPanelInputs {
  catalog: ReportCatalog;
  answers: readonly ResponseRow[];
  stats: SessionStats;
  evidenceCounts: ReadonlyMap<string, number>;
  categoryStats: readonly CategoryStat[];
  frameworkId: string | null;
}

// The off-screen panel whose charts go into the reports; never seen by the user. Its charts
// are drawn in the commit that shows it, so it is shown once the report font has settled.
export function ChartPanel({ catalog, answers, stats, evidenceCounts, categoryStats, frameworkId }: ChartPanelInputs) {
  const { t } = useI18n();
  const scores = useMemo(
    () => computeReportScores(catalog, answers, evidenceCounts),
    [catalog, answers, evidenceCounts],
  );
  const results = useMemo(() => resultSlices(stats, answerLabels(frameworkId, t)), [stats, frameworkId, t]);
  const risks = useMemo(() => riskSlices(scores.risk_gaps), [scores]);
  const points = useMemo(() => categoryPoints(categoryStats, catalog.categories ?? []), [categoryStats, catalog]);

  return (
    <div className="chart-panel" aria-hidden="true">
      <ScoreGauge scores={scores} />
      <SliceChartBlock
        id="result-pie"
        title="Phân bổ kết quả đánh giá"
        totalLine={`Tổng: ${sliceSum(results)} hạng mục`}
        entries={results}
      />
      <SliceChartBlock
        id="risk-donut"
        title="Phân bổ mức độ rủi ro"
        totalLine={`Tổng gap: ${sliceSum(risks)} hạng mục chưa tuân thủ`}
        entries={risks}
        innerRadius={45}
        tableHead={['Mức rủi ro', 'Số lượng', 'Tỷ lệ']}
      />
      {points.length >= 3 && <RadarBlock points={points} />}
      <CategoryBarBlock points={points} />
    </div>
  );
}
