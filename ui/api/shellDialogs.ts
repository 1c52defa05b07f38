import { invoke } from './transport';

export interface FileFilter {
  name: string;
  extensions: string[];
}

// The shell's native file dialogs; null when the user cancels.
export function chooseFile(filters: FileFilter[]): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|open', { multiple: false, directory: false, filters });
}

export function chooseSavePath(defaultPath: string, filters: FileFilter[], title?: string): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|save', { defaultPath, filters, ...(title === undefined ? {} : { title }) });
}

// Writes the bytes to the path through the shell, replacing a file there.
export function writeFileBytes(path: string, bytes: Uint8Array): Promise<null> {
  return invoke<null>('plugin:fs|write_file', { path, data: Array.from(bytes) });
}

// The page's yes/no question; the shell may answer at once or later, so callers always await it.
export function askYesNo(question: string): Promise<boolean> {
  return Promise.resolve(window.confirm(question) as boolean | PromiseLike<boolean>).then((answer) => answer === true);
}
