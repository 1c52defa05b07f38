import { useMemo, useState } from 'react';
import type { FrameworkEntry } from '../../catalog/frameworks';
import { LibraryTemplate } from '../../components/WorkspaceTemplates';
import { useI18n } from '../../i18n/useI18n';
import { FrameworkCards } from './FrameworkCards';
import { FrameworkPreview } from './FrameworkPreview';
import { libraryGroups, selectionFor, type LibraryGroupId } from './libraryGroups';

// The groups on the left, the chosen group's cards in the middle, the chosen card's details on the right.
export function LibraryBrowser({
  frameworks,
  reference,
}: {
  frameworks: FrameworkEntry[];
  reference: FrameworkEntry[];
}) {
  const { t } = useI18n();
  const [groupId, setGroupId] = useState<LibraryGroupId>('frameworks');
  const [chosenId, setChosenId] = useState<string | null>(null);

  const groups = useMemo(() => libraryGroups(frameworks, reference), [frameworks, reference]);
  const listOf = (id: LibraryGroupId) => groups.find((group) => group.id === id)?.frameworks ?? [];
  const shown = listOf(groupId);
  const selectedId = selectionFor(shown, chosenId);

  const chooseGroup = (id: LibraryGroupId) => {
    setGroupId(id);
    setChosenId(selectionFor(listOf(id), selectedId));
  };

  const categories = (
    <>
      <h3 className="workspace-section__title">{t('library.categories')}</h3>
      {groups.map((group) => (
        <button
          key={group.id}
          type="button"
          className={group.id === groupId ? 'ws-library__nav-item active' : 'ws-library__nav-item'}
          onClick={() => chooseGroup(group.id)}
        >
          <span>{t(group.labelKey)}</span>
          <span className="ws-library__nav-count">{group.frameworks.length}</span>
        </button>
      ))}
    </>
  );

  return (
    <LibraryTemplate
      categories={categories}
      items={
        <FrameworkCards
          frameworks={shown}
          selectedId={selectedId}
          reference={groupId === 'reference'}
          onSelect={setChosenId}
        />
      }
      preview={<FrameworkPreview framework={shown.find((entry) => entry.id === selectedId) ?? null} />}
    />
  );
}
