// Files dropped on the window reach the page as one event on `window`: the shell (the
// window's native drop, or the bridge's test hook) dispatches it with the dropped files'
// full paths and the drop point in viewport pixels.
export const fileDropEvent = 'kestrova-file-drop';

export interface FileDrop {
  paths: string[];
  x: number;
  y: number;
}

export function readFileDrop(event: Event): FileDrop | null {
  const detail: unknown = (event as CustomEvent).detail;
  if (typeof detail !== 'object' || detail === null) return null;
  const { paths, x, y } = detail as Record<string, unknown>;
  if (!Array.isArray(paths) || !paths.every((p) => typeof p === 'string')) return null;
  if (typeof x !== 'number' || typeof y !== 'number') return null;
  return { paths, x, y };
}

export function dropLandsIn(drop: FileDrop, box: Pick<DOMRect, 'left' | 'right' | 'top' | 'bottom'>): boolean {
  return drop.x >= box.left && drop.x <= box.right && drop.y >= box.top && drop.y <= box.bottom;
}
