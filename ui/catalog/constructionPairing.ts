import type { Session } from '../api/records';
import { parseConstructionContext } from './constructionArchitecture';
import { isConstructionFramework } from './constructionScenarios';
import { parseContextSnapshot } from './contextSnapshot';
import { frameworkIds } from './frameworkIds';

// The two rules that find the halves of a construction LEGAL/SITE pair. The workspace links only
// the halves the wizard made together; a report also gathers an older project's sessions by
// their project code or name. Where a session has a bundle, both rules agree.

const LEGAL = frameworkIds.constructionLegal;
const SITE = frameworkIds.constructionSite;

export type PairSession = Pick<Session, 'id' | 'name' | 'period_label' | 'framework_id' | 'context_snapshot_json'>;

export interface ConstructionPair {
  legalSession: Session | null;
  siteSession: Session | null;
}

const oppositeFramework: ReadonlyMap<string, string> = new Map([
  [LEGAL, SITE],
  [SITE, LEGAL],
]);

export const contextOf = (session: PairSession) => parseConstructionContext(session.context_snapshot_json);

// The workspace's partner: the opposite framework with the same bundle id, the first in list
// order; none for a session without a bundle or outside LEGAL and SITE.
export function partnerInBundle<T extends PairSession>(session: PairSession, sessions: readonly T[]): T | null {
  const bundleId = contextOf(session)?.bundle_id;
  const opposite = oppositeFramework.get(session.framework_id ?? '');
  if (!bundleId || !opposite) return null;
  return (
    sessions.find(
      (other) => other.id !== session.id && other.framework_id === opposite && contextOf(other)?.bundle_id === bundleId,
    ) ?? null
  );
}

const bundleIdOf = (session: Session): string | undefined => {
  const bundleId = contextOf(session)?.bundle_id;
  return typeof bundleId === 'string' && bundleId !== '' ? bundleId : undefined;
};

const trimmedText = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

// An older construction context's project code, else its project name; none without one.
function projectKeyOf(session: Session): string | undefined {
  const project = parseContextSnapshot(session.context_snapshot_json)?.project;
  if (!project) return undefined;
  return trimmedText(project.project_code) || trimmedText(project.name) || undefined;
}

function bundlePair(session: Session, bundleId: string, sessions: readonly Session[]): ConstructionPair | null {
  const members = sessions.filter((other) => other.id !== session.id && bundleIdOf(other) === bundleId);
  const half = (framework: string) =>
    session.framework_id === framework ? session : (members.find((other) => other.framework_id === framework) ?? null);
  const legalSession = half(LEGAL);
  const siteSession = half(SITE);
  return legalSession || siteSession ? { legalSession, siteSession } : null;
}

function projectPair(session: Session, sessions: readonly Session[]): ConstructionPair | null {
  const key = projectKeyOf(session);
  if (key === undefined) return null;
  const group = sessions.filter((other) => isConstructionFramework(other.framework_id) && projectKeyOf(other) === key);
  if (group.length === 0) return null;
  const last = (framework: string) =>
    group.reduce<Session | null>((found, other) => (other.framework_id === framework ? other : found), null);
  return { legalSession: last(LEGAL), siteSession: last(SITE) };
}

// The report's pair: the LEGAL and SITE sessions of the session's bundle (the first of each),
// else of the project of an older construction context (the last of each).
export function pairInBundleOrProject(session: Session, sessions: readonly Session[]): ConstructionPair | null {
  const bundleId = bundleIdOf(session);
  return (bundleId !== undefined ? bundlePair(session, bundleId, sessions) : null) ?? projectPair(session, sessions);
}

export function isCompletePair(pair: ConstructionPair | null): pair is { legalSession: Session; siteSession: Session } {
  return pair !== null && pair.legalSession !== null && pair.siteSession !== null;
}
