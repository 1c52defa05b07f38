import type { jsPDF } from 'jspdf';

// The Roboto files that the program serves beside the page.
export const robotoFontUrls = {
  normal: '/fonts/Roboto-Regular.ttf',
  bold: '/fonts/Roboto-Bold.ttf',
} as const;

type FontStyle = keyof typeof robotoFontUrls;

const fileNames: Record<FontStyle, string> = {
  normal: 'Roboto-Regular.ttf',
  bold: 'Roboto-Bold.ttf',
};

export const fontFamily = 'Roboto';

// The font files as binary strings, as the writer's file store keeps them.
export type RobotoFiles = Record<FontStyle, string>;

const trueTypeSignature = '\x00\x01\x00\x00';

// In chunks small enough to pass as arguments, which is much faster than spreading.
function binaryString(bytes: Uint8Array): string {
  const parts: string[] = [];
  for (let at = 0; at < bytes.length; at += 0x1000) {
    parts.push(String.fromCharCode.apply(null, Array.from(bytes.subarray(at, at + 0x1000))));
  }
  return parts.join('');
}

async function fetchFont(url: string): Promise<string> {
  const reply = await fetch(url);
  if (!reply.ok) throw new Error(`${url}: ${reply.status} ${reply.statusText}`);
  const data = binaryString(new Uint8Array(await reply.arrayBuffer()));
  // A missing asset is answered with the page itself; only a TrueType file is accepted.
  if (!data.startsWith(trueTypeSignature)) throw new Error(`${url}: not a TrueType font`);
  return data;
}

let pending: Promise<RobotoFiles> | null = null;

// Fetched once per run; a failed fetch is tried again at the next report.
export function loadRobotoFiles(): Promise<RobotoFiles> {
  pending ??= Promise.all([fetchFont(robotoFontUrls.normal), fetchFont(robotoFontUrls.bold)]).then(
    ([normal, bold]) => ({ normal, bold }),
    (error: unknown) => {
      pending = null;
      throw error;
    },
  );
  return pending;
}

// Adds the styles of Roboto that the document does not hold yet.
export function registerRoboto(doc: jsPDF, files: RobotoFiles): void {
  const held = doc.getFontList()[fontFamily] ?? [];
  for (const style of ['normal', 'bold'] as const) {
    if (held.includes(style)) continue;
    doc.addFileToVFS(fileNames[style], files[style]);
    doc.addFont(fileNames[style], fontFamily, style);
  }
}

type WriterClass = typeof jsPDF;
const hooked = new WeakSet<WriterClass>();

// Once per writer: every document it creates gets Roboto, also those it makes by itself.
export function hookRoboto(writer: WriterClass, files: RobotoFiles): void {
  if (hooked.has(writer)) return;
  hooked.add(writer);
  writer.API.events.push([
    'addFonts',
    function (this: jsPDF) {
      registerRoboto(this, files);
    },
  ]);
}
