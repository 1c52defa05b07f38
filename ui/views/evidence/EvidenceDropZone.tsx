import { useCallback, useEffect, useRef, useState, type ClipboardEvent, type DragEvent } from 'react';
import { commandApi } from '../../api/commandApi';
import type { EvidenceRow } from '../../api/records';
import { Button } from '../../components/Button';
import { useI18n } from '../../i18n/useI18n';
import { attachPaths, firstPastedImage, logError } from './evidenceActions';
import { pastedImageName } from './evidenceFormat';
import { chooseFiles, joinPath, tempDir, writeFile } from './evidenceShell';
import { dropLandsIn, fileDropEvent, readFileDrop } from './fileDrop';

interface Props {
  responseId: string;
  onAttached: (rows: EvidenceRow[]) => void;
}

const attachDeps = {
  attachEvidence: (responseId: string, path: string) => commandApi.attachEvidence(responseId, path),
  log: logError,
};

// Files reach the answer by a drop, the picker or a pasted image.
export function EvidenceDropZone({ responseId, onAttached }: Props) {
  const { t } = useI18n();
  const [depth, setDepth] = useState(0);
  const [busy, setBusy] = useState(false);
  const zone = useRef<HTMLDivElement>(null);

  const attach = useCallback(
    async (paths: string[]) => {
      if (paths.length === 0) return;
      setBusy(true);
      try {
        const rows = await attachPaths(responseId, paths, attachDeps);
        if (rows.length > 0) onAttached(rows);
      } finally {
        setBusy(false);
      }
    },
    [responseId, onAttached],
  );

  useEffect(() => {
    const onFileDrop = (event: Event) => {
      const drop = readFileDrop(event);
      if (!drop) return;
      setDepth(0);
      if (zone.current && dropLandsIn(drop, zone.current.getBoundingClientRect())) void attach(drop.paths);
    };
    window.addEventListener(fileDropEvent, onFileDrop);
    return () => window.removeEventListener(fileDropEvent, onFileDrop);
  }, [attach]);

  const pick = async () => {
    try {
      await attach(await chooseFiles());
    } catch (error) {
      logError('[EvidenceDropZone] File picker error:', error);
    }
  };

  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    const items = event.clipboardData.items;
    const index = firstPastedImage(items);
    if (index < 0) return;
    event.preventDefault();
    const type = items[index].type;
    const file = items[index].getAsFile();
    void (async () => {
      try {
        if (!file) throw new Error('the clipboard image could not be read');
        const bytes = new Uint8Array(await file.arrayBuffer());
        const path = await joinPath(await tempDir(), pastedImageName(type, Date.now()));
        await writeFile(path, bytes);
        await attach([path]);
      } catch (error) {
        logError('[EvidenceDropZone] Clipboard paste error:', error);
      }
    })();
  };

  // The paths come with the shell's drop event; the page's own drop only ends the drag.
  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    setDepth(0);
  };

  const active = depth > 0;
  return (
    <div
      ref={zone}
      className={`evidence-dropzone${active ? ' evidence-dropzone--active' : ''}`}
      tabIndex={0}
      onDragEnter={(event) => {
        event.preventDefault();
        setDepth((d) => d + 1);
      }}
      onDragOver={(event) => event.preventDefault()}
      onDragLeave={() => setDepth((d) => d - 1)}
      onDrop={onDrop}
      onPaste={onPaste}
    >
      <p className="evidence-dropzone__text">{active ? t('evidence.dropHere') : t('evidence.dragOrClick')}</p>
      <Button size="sm" variant="secondary" loading={busy} onClick={() => void pick()}>
        {t('evidence.pickFiles')}
      </Button>
      <p className="evidence-dropzone__hint">{t('evidence.supportedTypes')}</p>
    </div>
  );
}
