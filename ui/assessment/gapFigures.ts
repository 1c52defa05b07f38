import type { ResponseRow } from '../api/records';
import { hasActionPlan, isFailing } from './assessment';

export interface GapFigures {
  openFindings: number;
  evidenceGaps: number;
  actionGaps: number;
}

export interface ReviewFigures extends GapFigures {
  total: number;
  answered: number;
  unanswered: number;
  pass: number;
  fail: number;
  partial: number;
  completeness: number;
  compliance: number;
}

const countedValues: readonly string[] = ['PASS', 'FAIL', 'PARTIAL', 'N_A'];

export const noGaps: GapFigures = { openFindings: 0, evidenceGaps: 0, actionGaps: 0 };

const percent = (part: number, whole: number) => (whole === 0 ? 0 : Math.round((part / whole) * 100));

// The figures over the in-scope keys; answers outside the scope count nowhere.
export function reviewFigures(
  keys: readonly string[],
  answers: ReadonlyMap<string, ResponseRow>,
  evidenceCounts: Readonly<Record<string, number>>,
): ReviewFigures {
  const figures = { ...noGaps, total: keys.length, answered: 0, pass: 0, fail: 0, partial: 0 };
  for (const key of keys) {
    const row = answers.get(key);
    const response = row?.response ?? '';
    if (!countedValues.includes(response)) continue;
    figures.answered += 1;
    if (response === 'PASS') {
      figures.pass += 1;
      if ((evidenceCounts[key] ?? 0) === 0) figures.evidenceGaps += 1;
    }
    if (response === 'FAIL') figures.fail += 1;
    if (response === 'PARTIAL') figures.partial += 1;
    if (isFailing(response)) {
      figures.openFindings += 1;
      if (!hasActionPlan(row)) figures.actionGaps += 1;
    }
  }
  return {
    ...figures,
    unanswered: figures.total - figures.answered,
    completeness: percent(figures.answered, figures.total),
    compliance: percent(figures.pass, figures.pass + figures.fail + figures.partial),
  };
}

export function gapFigures(
  keys: readonly string[],
  answers: ReadonlyMap<string, ResponseRow>,
  evidenceCounts: Readonly<Record<string, number>>,
): GapFigures {
  const { openFindings, evidenceGaps, actionGaps } = reviewFigures(keys, answers, evidenceCounts);
  return { openFindings, evidenceGaps, actionGaps };
}

export const addGaps = (a: GapFigures, b: GapFigures): GapFigures => ({
  openFindings: a.openFindings + b.openFindings,
  evidenceGaps: a.evidenceGaps + b.evidenceGaps,
  actionGaps: a.actionGaps + b.actionGaps,
});
