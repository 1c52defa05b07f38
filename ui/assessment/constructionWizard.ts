import {
  frameworkForAssessmentType,
  partsForAssessmentType,
  type ConstructionContext,
} from '../catalog/constructionArchitecture';
import { templatesForAssessmentType } from '../catalog/templateEngine';

// The hub's six-step construction wizard: its state, its steps and the context it hands over.

export const wizardSteps = ['stage', 'type', 'mode', 'template', 'scope', 'confirm'] as const;
export type WizardStep = (typeof wizardSteps)[number];

export interface WizardState {
  step: number;
  stage: string;
  type: 'LEGAL' | 'SITE' | 'FULL';
  mode: string;
  template: string;
  objective: string;
  scope: Record<string, string>;
}

export const wizardDefaults: WizardState = {
  step: 0,
  stage: 'ALL',
  type: 'SITE',
  mode: 'NORMAL',
  template: 'FULL_CHECKLIST',
  objective: 'INTERNAL',
  scope: {},
};

export type WizardAction =
  | { kind: 'next' }
  | { kind: 'back' }
  | { kind: 'stage'; stage: string }
  | { kind: 'type'; type: WizardState['type'] }
  | { kind: 'mode'; mode: string }
  | { kind: 'template'; template: string }
  | { kind: 'objective'; objective: string }
  | { kind: 'scope'; key: string; value: string };

const lastStep = wizardSteps.length - 1;

// A type that does not offer the chosen template takes the full checklist back.
function withType(state: WizardState, type: WizardState['type']): WizardState {
  const offered = templatesForAssessmentType(type).some((template) => template.id === state.template);
  return { ...state, type, template: offered ? state.template : 'FULL_CHECKLIST' };
}

function withScopeField(scope: Record<string, string>, key: string, value: string): Record<string, string> {
  const { [key]: _old, ...rest } = scope;
  return value === '' ? rest : { ...rest, [key]: value };
}

export function wizardReducer(state: WizardState, action: WizardAction): WizardState {
  switch (action.kind) {
    case 'next':
      return { ...state, step: Math.min(lastStep, state.step + 1) };
    case 'back':
      return { ...state, step: Math.max(0, state.step - 1) };
    case 'stage':
      return { ...state, stage: action.stage };
    case 'type':
      return withType(state, action.type);
    case 'mode':
      return { ...state, mode: action.mode };
    case 'template':
      return { ...state, template: action.template };
    case 'objective':
      return { ...state, objective: action.objective };
    case 'scope':
      return { ...state, scope: withScopeField(state.scope, action.key, action.value) };
  }
}

// The context of the confirmed choices, its keys in their fixed order.
export function buildConstructionContext(state: WizardState, now: Date): ConstructionContext {
  return {
    format: 'construction-assessment-v3',
    created_at: now.toISOString(),
    construction_stage: state.stage,
    assessment_type: state.type,
    assessment_mode: state.mode,
    template_id: state.template,
    scope: { ...state.scope },
    active_parts: partsForAssessmentType(state.stage, state.type),
    framework_id: frameworkForAssessmentType(state.type),
    campaign_objective: state.objective,
  };
}

// "Đánh giá SITE [PILE] — 2026-03": the word, the type, the stage unless ALL, the period.
export function constructionSessionName(word: string, typeId: string, stage: string | undefined, period: string): string {
  const suffix = !stage || stage === 'ALL' ? '' : ` [${stage}]`;
  return `${word} ${typeId}${suffix} — ${period}`;
}
