import type { Session } from '../api/records';

// One framework of the registry file; members the shell does not read stay as they are.
export interface FrameworkEntry {
  id: string;
  nameVi: string;
  nameEn?: string;
  catalogFile: string;
  status?: string;
  uiPriority?: number;
  uiEnabled?: boolean;
  uiGroup?: string;
  [member: string]: unknown;
}

export interface FrameworkRegistry {
  versionLabel?: string;
  frameworks: FrameworkEntry[];
}

const offeredFrameworkIds = ['ZEL_VN_AUDIT', 'LABOR_ETHIC', 'CONSTRUCTION_LEGAL', 'CONSTRUCTION_SITE', 'CONSTRUCTION_CONTRACTOR'];
const constructionFrameworkIds = ['CONSTRUCTION_LEGAL', 'CONSTRUCTION_SITE', 'CONSTRUCTION_CONTRACTOR'];

export const demoProfileIds = ['production', 'factory', 'labor', 'construction', 'full'] as const;

export function isConstructionFramework(id: string | null | undefined): boolean {
  return id != null && constructionFrameworkIds.includes(id);
}

export function isOfferedFramework(id: string | null | undefined): boolean {
  return id != null && offeredFrameworkIds.includes(id);
}

// Sessions of the offered frameworks, in list order; sessions without a framework are left out.
export function filterOfferedSessions(sessions: readonly Session[]): Session[] {
  return sessions.filter((session) => isOfferedFramework(session.framework_id));
}

export async function loadFrameworks(fetchFn: typeof fetch = fetch): Promise<FrameworkRegistry> {
  const response = await fetchFn('/catalog/assessment-frameworks.json');
  if (!response.ok) throw new Error('Không tải được danh sách khung đánh giá');
  return (await response.json()) as FrameworkRegistry;
}

// The frameworks shown in the pickers: enabled ones by ascending priority, stable on ties.
export function uiFrameworks(registry: FrameworkRegistry): FrameworkEntry[] {
  return registry.frameworks
    .filter((entry) => entry.uiEnabled !== false)
    .map((entry, index) => ({ entry, index }))
    .sort((a, b) => priority(a.entry) - priority(b.entry) || a.index - b.index)
    .map(({ entry }) => entry)
    .filter((entry) => entry.uiGroup !== 'CONSTRUCTION' || isConstructionFramework(entry.id));
}

export async function loadUiFrameworks(fetchFn: typeof fetch = fetch): Promise<FrameworkEntry[]> {
  return uiFrameworks(await loadFrameworks(fetchFn));
}

function priority(entry: FrameworkEntry): number {
  return typeof entry.uiPriority === 'number' ? entry.uiPriority : Number.POSITIVE_INFINITY;
}
