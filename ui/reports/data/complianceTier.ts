import { translate } from '../../i18n/i18n';
import type { ComplianceTier } from '../reportTypes';
import { scoreColour } from '../utils';

export interface TierInfo {
  tier: ComplianceTier;
  label: string;
  emoji: string;
  colour: string;
}

const tiers: readonly { tier: ComplianceTier; from: number; key: string; emoji: string }[] = [
  { tier: 'GOOD', from: 95, key: 'scoring.tier.good', emoji: '🟢' },
  { tier: 'IMPROVE', from: 80, key: 'scoring.tier.improve', emoji: '🟡' },
  { tier: 'RISK', from: 60, key: 'scoring.tier.risk', emoji: '🟠' },
  { tier: 'CRITICAL', from: -Infinity, key: 'scoring.tier.critical', emoji: '🔴' },
];

// The tier of an unrounded weighted score, its label in the interface language.
export function complianceTier(pct: number): TierInfo {
  const found = tiers.find((entry) => pct >= entry.from) ?? tiers[tiers.length - 1];
  return { tier: found.tier, label: translate(found.key), emoji: found.emoji, colour: scoreColour(pct) };
}
