import { useCallback, useEffect, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { EvidenceBundle, EvidenceRow } from '../../api/records';
import { Badge } from '../../components/Badge';
import { Button } from '../../components/Button';
import { useI18n } from '../../i18n/useI18n';
import { logError } from './evidenceActions';
import { evidenceName } from './evidenceFormat';
import { filesOutsideBundles } from './evidenceBundleFiles';

interface Props {
  responseId: string;
  files: readonly EvidenceRow[];
  onChanged: () => void;
}

const failed = (what: string) => (error: unknown) => logError(`[EvidenceBundles] ${what} failed:`, error);

// Named groups of the answer's files; a file sits in one bundle at most.
export function EvidenceBundles({ responseId, files, onChanged }: Props) {
  const { t } = useI18n();
  const [bundles, setBundles] = useState<EvidenceBundle[] | null>(null);
  const [naming, setNaming] = useState(false);
  const [name, setName] = useState('');

  const load = useCallback(
    () => commandApi.listEvidenceBundles(responseId).then(setBundles, failed('Load')),
    [responseId],
  );
  useEffect(() => {
    void load();
  }, [load]);

  const create = async () => {
    const trimmed = name.trim();
    if (!trimmed) return;
    try {
      const bundle = await commandApi.createEvidenceBundle(responseId, trimmed);
      setBundles((list) => [...(list ?? []), bundle]);
      setNaming(false);
      setName('');
      onChanged();
    } catch (error) {
      failed('Create')(error);
    }
  };

  const remove = async (bundleId: string) => {
    try {
      await commandApi.deleteEvidenceBundle(bundleId);
      setBundles((list) => (list ?? []).filter((b) => b.id !== bundleId));
      onChanged();
    } catch (error) {
      failed('Delete')(error);
    }
  };

  const assign = async (evidenceId: string, bundleId: string | null) => {
    try {
      await commandApi.assignEvidenceToBundle(evidenceId, bundleId);
      await load();
      onChanged();
    } catch (error) {
      failed('Assign')(error);
    }
  };

  if (bundles === null) return <p className="evidence-bundle__status">{t('evidence.bundle.loading')}</p>;
  const loose = filesOutsideBundles(files, bundles);
  return (
    <div className="evidence-bundle__panel">
      <div className="evidence-bundle__panel-header">
        <span className="evidence-bundle__panel-title">{t('evidence.bundles')}</span>
        <Button size="sm" variant="ghost" onClick={() => setNaming((open) => !open)}>
          {naming ? t('common.cancel') : t('evidence.bundleCreate')}
        </Button>
      </div>
      {naming && (
        <div className="evidence-bundle__form">
          <input
            className="evidence-bundle__name-input"
            value={name}
            autoFocus
            placeholder={t('evidence.bundle.namePlaceholder')}
            onChange={(event) => setName(event.target.value)}
            onKeyDown={(event) => event.key === 'Enter' && void create()}
          />
          <Button size="sm" variant="primary" onClick={() => void create()}>
            {t('evidence.bundle.create')}
          </Button>
        </div>
      )}
      {bundles.length === 0 && !naming && <p className="evidence-bundle__status">{t('evidence.bundle.none')}</p>}
      {bundles.map((bundle) => (
        <div key={bundle.id} className="evidence-bundle" data-bundle-id={bundle.id}>
          <div className="evidence-bundle__header">
            <span aria-hidden="true">📦</span>
            <span className="evidence-bundle__name">{bundle.name}</span>
            <Badge>{bundle.items.length}</Badge>
            <button
              type="button"
              className="evidence-bundle__delete"
              title={t('evidence.item.delete')}
              onClick={() => void remove(bundle.id)}
            >
              🗑
            </button>
          </div>
          {bundle.items.length === 0 ? (
            <p className="evidence-bundle__empty">{t('evidence.bundle.emptyItems')}</p>
          ) : (
            <ul className="evidence-bundle__items">
              {bundle.items.map((item) => (
                <li key={item.id} className="evidence-bundle__item">
                  <span>{item.display_name || item.file_name}</span>
                  <button
                    type="button"
                    className="evidence-bundle__unassign"
                    title={t('evidence.bundle.unassign')}
                    onClick={() => void assign(item.id, null)}
                  >
                    ✖
                  </button>
                </li>
              ))}
            </ul>
          )}
          {loose.length > 0 && (
            <select
              className="evidence-bundle__add"
              value=""
              onChange={(event) => event.target.value && void assign(event.target.value, bundle.id)}
            >
              <option value="">{t('evidence.bundle.addFile')}</option>
              {loose.map((file) => (
                <option key={file.id} value={file.id}>
                  {evidenceName(file)}
                </option>
              ))}
            </select>
          )}
        </div>
      ))}
    </div>
  );
}
