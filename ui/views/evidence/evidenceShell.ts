import { invoke } from '../../api/transport';

// The shell facilities the evidence tab uses besides the commands.

// Several files at once; [] when the user cancels.
export async function chooseFiles(): Promise<string[]> {
  const chosen = await invoke<string | string[] | null>('plugin:dialog|open', { multiple: true, directory: false });
  if (chosen == null) return [];
  return Array.isArray(chosen) ? chosen : [chosen];
}

export function chooseOneFile(): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|open', { multiple: false, directory: false });
}

// The shell's private folder for this run's temporary files.
export function tempDir(): Promise<string> {
  return invoke<string>('plugin:path|resolve_directory', { directory: 'Temp' });
}

export function joinPath(...paths: string[]): Promise<string> {
  return invoke<string>('plugin:path|join', { paths });
}

export function writeFile(path: string, bytes: Uint8Array): Promise<null> {
  return invoke<null>('plugin:fs|write_file', { path, data: Array.from(bytes) });
}

// A stored image as the page may load it, in the window and through the bridge alike.
export function evidencePreviewUrl(evidenceId: string): string {
  return `/__kestrova__/evidence-preview/${encodeURIComponent(evidenceId)}`;
}
