import type { ResponseRow } from '../../api/records';
import { responsesByKey } from '../../assessment/assessment';
import { countText } from '../../i18n/countText';
import { translate } from '../../i18n/i18n';
import type { ReportCatalog, ReportScores } from '../reportTypes';
import { isFailing } from './reportScores';

const maxTopics = 3;

// The first rule that matches an item and is not yet listed gives its topic.
const topicRules: readonly { key: string; phrases: readonly string[] }[] = [
  {
    key: 'dashboard.summary.topic.equipment',
    phrases: ['nồi hơi', 'kiểm định', 'boiler', 'pressure vessel', 'inspection'],
  },
  { key: 'dashboard.summary.topic.training', phrases: ['huấn luyện', 'đào tạo', 'training'] },
  { key: 'dashboard.summary.topic.chemicals', phrases: ['hóa chất', 'chemical'] },
  { key: 'dashboard.summary.topic.fire', phrases: ['pccc', 'phòng cháy', 'fire safety', 'fire protection'] },
];

function focusTopicKeys(catalog: ReportCatalog, responses: readonly ResponseRow[]): string[] {
  const answers = responsesByKey(responses);
  const listed: string[] = [];
  for (const item of catalog.reports) {
    if (listed.length >= maxTopics) break;
    if (!isFailing(answers.get(item.stableKey)?.response)) continue;
    const text = `${(item.titleVi ?? '').toLowerCase()} ${(item.titleEn ?? '').toLowerCase()}`;
    const rule = topicRules.find(
      (candidate) => !listed.includes(candidate.key) && candidate.phrases.some((phrase) => text.includes(phrase)),
    );
    if (rule) listed.push(rule.key);
  }
  return listed;
}

// The report's summary in whole sentences of the interface language.
export function buildExecutiveSummary(
  scores: ReportScores,
  catalog: ReportCatalog,
  responses: readonly ResponseRow[],
): string {
  const { critical, high } = scores.risk_gaps;
  const urgent = critical + high;
  const sentences = [translate('dashboard.summary.base', { pct: Math.round(scores.weighted_compliance_pct) })];
  if (urgent > 0) {
    const topicKeys = focusTopicKeys(catalog, responses);
    const topics =
      topicKeys.length > 0
        ? topicKeys.map((key) => translate(key)).join(', ')
        : translate('dashboard.summary.topicsFallback');
    const extra = critical > 0 ? translate('dashboard.summary.urgentCritical', { critical }) : '';
    sentences.push(countText(translate, 'dashboard.summary.urgent', urgent, { extra, topics }));
  } else if (scores.no_count > 0) {
    sentences.push(countText(translate, 'dashboard.summary.notMet', scores.no_count));
  } else {
    sentences.push(translate('dashboard.summary.noGaps'));
  }
  if (scores.completion_pct < 100) {
    sentences.push(
      countText(translate, 'dashboard.summary.progress', scores.total, {
        answered: scores.answered,
        total: scores.total,
        pct: Math.round(scores.completion_pct),
      }),
    );
  }
  if (scores.projected_pct > scores.weighted_compliance_pct + 0.5) {
    sentences.push(translate('dashboard.summary.projected', { pct: Math.round(scores.projected_pct) }));
  }
  return sentences.join(' ').trim();
}
