import type { Session } from '../../api/records';
import { parseConstructionContext } from '../../catalog/constructionArchitecture';
import { isConstructionFramework } from '../../catalog/constructionScenarios';
import { parseContextSnapshot } from '../../catalog/contextSnapshot';
import type { ConstructionPair } from '../reportTypes';

const LEGAL = 'CONSTRUCTION_LEGAL';
const SITE = 'CONSTRUCTION_SITE';

const bundleIdOf = (session: Session): string | undefined => {
  const bundleId = parseConstructionContext(session.context_snapshot_json)?.bundle_id;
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

// The LEGAL and SITE sessions of the session's construction project: its bundle first, else the
// project of an older construction context.
export function findConstructionPair(session: Session, sessions: readonly Session[]): ConstructionPair | null {
  const bundleId = bundleIdOf(session);
  return (bundleId !== undefined ? bundlePair(session, bundleId, sessions) : null) ?? projectPair(session, sessions);
}

export function isCompletePair(pair: ConstructionPair | null): pair is { legalSession: Session; siteSession: Session } {
  return pair !== null && pair.legalSession !== null && pair.siteSession !== null;
}
