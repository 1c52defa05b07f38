const constructionFrameworkIds: readonly string[] = [
  'CONSTRUCTION_LEGAL',
  'CONSTRUCTION_SITE',
  'CONSTRUCTION_CONTRACTOR',
];

export function isConstructionFramework(id: string | null | undefined): boolean {
  return id != null && constructionFrameworkIds.includes(id);
}
