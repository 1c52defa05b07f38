import { isSeededFramework, type FrameworkEntry, type FrameworkRegistry } from '../../catalog/frameworks';

export type LibraryGroupId = 'reference' | 'frameworks' | 'construction';

export interface LibraryGroup {
  id: LibraryGroupId;
  labelKey: string;
  frameworks: FrameworkEntry[];
}

// Frameworks kept out of the pickers whose official library is built all the same, in registry order.
export function referenceFrameworks(registry: FrameworkRegistry): FrameworkEntry[] {
  return registry.frameworks.filter((entry) => entry.uiEnabled === false && isSeededFramework(entry.id));
}

const isListed = (entry: FrameworkEntry) => entry.status === 'ACTIVE' || entry.status === 'RELEASE';

// The groups shown: reference when it has entries, the standards always, construction when
// the store holds any listed construction framework.
export function libraryGroups(
  storeFrameworks: readonly FrameworkEntry[],
  reference: readonly FrameworkEntry[],
): LibraryGroup[] {
  const listed = storeFrameworks.filter(isListed);
  const construction = listed.filter((entry) => entry.uiGroup === 'CONSTRUCTION');
  return [
    ...(reference.length > 0
      ? [{ id: 'reference' as const, labelKey: 'library.reference', frameworks: [...reference] }]
      : []),
    { id: 'frameworks', labelKey: 'library.frameworks', frameworks: listed.filter((entry) => !entry.uiGroup) },
    ...(construction.length > 0
      ? [{ id: 'construction' as const, labelKey: 'framework.constructionGroup', frameworks: construction }]
      : []),
  ];
}

// The selection kept while it is in the list, else the list's first framework, none for an empty list.
export function selectionFor(frameworks: readonly FrameworkEntry[], selectedId: string | null): string | null {
  if (selectedId !== null && frameworks.some((entry) => entry.id === selectedId)) return selectedId;
  return frameworks[0]?.id ?? null;
}
