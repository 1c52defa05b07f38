import { useMemo, useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { LegalBasisCard } from './LegalBasisCard';
import { LegalBasisDrawer } from './LegalBasisDrawer';
import { legalBasisEntries, type LegalBasisEntry, type LegalBasisItem } from './legalBasis';
import { useLegalRegister } from './useLegalRegister';

// The requirement's legal references as cards, once the register has been read or has failed.
export function LegalBasisTab({ item }: { item: LegalBasisItem }) {
  const { t } = useI18n();
  const { settled, register } = useLegalRegister();
  const [opened, setOpened] = useState<LegalBasisEntry | null>(null);
  const entries = useMemo(() => (settled ? legalBasisEntries(register, item) : []), [settled, register, item]);
  const references = item.legalReferences ?? [];
  return (
    <section className="context-panel__section">
      <h3 className="context-panel__heading">{t('context.legalBasis')}</h3>
      {references.length === 0 ? (
        <p className="context-panel__hint">{t('context.noResource')}</p>
      ) : (
        <div className="context-panel__cards">
          {entries.map((entry, index) => (
            <LegalBasisCard key={`${index}:${entry.refCode}`} entry={entry} onOpen={setOpened} />
          ))}
        </div>
      )}
      {opened && <LegalBasisDrawer entry={opened} onClose={() => setOpened(null)} />}
    </section>
  );
}
