import { useMemo } from 'react';
import { navigatorCategories, navigatorParts, partOfCategory } from '../assessment/checklist';
import { categoriesInPart } from '../catalog/catalogAccessors';
import { useI18n } from '../i18n/useI18n';
import { useSessionStore } from '../stores/sessionStore';
import { NavigatorTree, type TreeNode } from './assessment/NavigatorTree';
import { useChecklistSession } from './assessment/useChecklistSession';
import './panels/panels.css';
import './assessment/NavigatorPanel.css';

// The parts and categories of the open session with their progress; picks the checklist's category.
export default function NavigatorPanel() {
  const { t, pickLabel } = useI18n();
  const { session, catalog, context, answers } = useChecklistSession();
  const evidenceCounts = useSessionStore((s) => s.evidenceCounts);
  const activePartId = useSessionStore((s) => s.activePartId);
  const activeCategoryCode = useSessionStore((s) => s.activeCategoryCode);

  const nodes = useMemo<TreeNode[]>(() => {
    if (!catalog || !session) return [];
    const label = (vi: string | undefined, en: string | null | undefined, fallback: string) =>
      pickLabel(vi ?? fallback, en);
    const categoryNode = (category: ReturnType<typeof navigatorCategories>[number], depth: number): TreeNode => ({
      id: `category:${category.code}`,
      kind: 'category',
      code: category.code,
      depth,
      icon: null,
      label: label(category.category.nameVi, category.category.nameEn, category.code),
      badge: String(category.itemCount),
      tone: category.tone,
      children: [],
    });
    if ((catalog.catalog?.parts ?? []).length === 0) {
      return navigatorCategories(catalog, context, answers).map((category) => categoryNode(category, 0));
    }
    return navigatorParts(catalog, context, answers, evidenceCounts).map((part) => ({
      id: `part:${part.id}`,
      kind: 'part',
      code: part.id,
      depth: 0,
      icon: '📁',
      label: label(part.part.nameVi, part.part.nameEn, part.id),
      badge: `${part.percent}%`,
      tone: part.tone,
      children: part.categories.map((category) => categoryNode(category, 1)),
    }));
  }, [catalog, session, context, answers, evidenceCounts, pickLabel]);

  const choose = (node: TreeNode) => {
    if (!catalog) return;
    const store = useSessionStore.getState();
    if (node.kind === 'part') {
      store.setActivePartId(node.code);
      store.setActiveCategoryCode(categoriesInPart(catalog, node.code)[0]?.code ?? null);
    } else {
      store.setActiveCategoryCode(node.code);
      const part = partOfCategory(catalog, node.code);
      if (part !== null) store.setActivePartId(part);
    }
  };

  return (
    <div className="side-panel navigator-panel">
      <h2 className="side-panel__title">{t('navigator.title')}</h2>
      {session && catalog ? (
        <NavigatorTree
          nodes={nodes}
          selectedId={activeCategoryCode === null ? null : `category:${activeCategoryCode}`}
          expandedId={activePartId === null ? null : `part:${activePartId}`}
          onChoose={choose}
        />
      ) : (
        <p className="side-panel__empty">{t('common.noSession')}</p>
      )}
    </div>
  );
}
