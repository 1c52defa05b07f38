// The legal basis of a requirement: each legal reference matched against the legal
// register, with its kind, status, title and the item's applicability.

export interface LegalColumns {
  titleVi?: string | null;
  document?: string | null;
  type?: string | null;
  status?: string | null;
  authority?: string | null;
  issued?: string | null;
  effective?: string | null;
  domain?: string | null;
  supersedes?: string | null;
  supersededBy?: string | null;
  changeSummary?: string | null;
  notes?: string | null;
  [column: string]: unknown;
}

export interface LegalDocument {
  code?: string | null;
  vi?: string | null;
  type?: string | null;
  status?: string | null;
  authority?: string | null;
  issued?: string | null;
  effective?: string | null;
  domain?: string | null;
  cols?: LegalColumns | null;
  [member: string]: unknown;
}

export interface LegalRegister {
  documents: LegalDocument[];
}

export type LegalKind = 'LAW' | 'DECREE' | 'CIRCULAR' | 'DECISION' | 'QCVN' | 'TCVN' | 'OTHER';
export type StatusTone = 'active' | 'pending' | 'repealed' | 'amended' | 'unknown';

export interface Label {
  vi: string;
  en: string;
}

export interface LegalStatus {
  tone: StatusTone;
  emoji: string;
  label: Label;
}

export interface LegalBasisEntry {
  refCode: string;
  title: string;
  kind: LegalKind;
  kindLabel: Label;
  icon: string;
  status: LegalStatus;
  document: LegalDocument | null;
  applicability: string[];
}

// What the entries take of a catalog item; `title` is the item's title in the interface language.
export interface LegalBasisItem {
  title: string;
  legalReferences?: readonly string[] | null;
  applicableTo?: unknown;
  frequency?: unknown;
}

// A register member as text: anything that is not a string reads as empty.
const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const column = (doc: LegalDocument, name: keyof LegalColumns): string => text(doc.cols?.[name]);
const firstFilled = (...values: string[]): string => values.find((value) => value.trim() !== '') ?? '';

const normalise = (value: string) => value.trim().toLowerCase().replace(/\s+/g, '');

// By exact code, then by code containment either way, then by the reference inside the titles.
export function findDocument(register: LegalRegister | null, reference: string): LegalDocument | null {
  if (!register || reference.trim() === '') return null;
  const wanted = normalise(reference);
  const { documents } = register;
  const exact = documents.find((doc) => normalise(text(doc.code)) === wanted);
  if (exact) return exact;
  const near = documents.find((doc) => {
    const code = normalise(text(doc.code));
    return code !== '' && (code.includes(wanted) || wanted.includes(code));
  });
  if (near) return near;
  const lowered = reference.toLowerCase();
  return (
    documents.find((doc) =>
      [text(doc.vi), column(doc, 'titleVi'), column(doc, 'document')].join(' ').toLowerCase().includes(lowered),
    ) ?? null
  );
}

const containsAny = (haystack: string, needles: readonly string[]) => needles.some((needle) => haystack.includes(needle));

// C is the upper-cased code (or reference), T the lower-cased register type.
export function legalKind(document: LegalDocument | null, reference: string): LegalKind {
  const code = firstFilled(document ? text(document.code) : '', reference).toUpperCase();
  const type = (document ? firstFilled(column(document, 'type'), text(document.type)) : '').toLowerCase();
  const both = type + code;
  if (type.startsWith('luật') || type.startsWith('luat') || /QH\d/.test(code)) return 'LAW';
  if (containsAny(both, ['nghị định', 'nghi dinh', '/NĐ-CP', '/ND-CP'])) return 'DECREE';
  if (containsAny(both, ['thông tư', 'thong tu', '/TT-'])) return 'CIRCULAR';
  if (containsAny(both, ['quyết định', 'quyet dinh', '/QĐ-'])) return 'DECISION';
  if (code.startsWith('QCVN')) return 'QCVN';
  if (code.startsWith('TCVN')) return 'TCVN';
  return 'OTHER';
}

export const kindPresentation: Record<LegalKind, { icon: string; label: Label }> = {
  LAW: { icon: '📘', label: { vi: 'Luật', en: 'Law' } },
  DECREE: { icon: '📗', label: { vi: 'Nghị định', en: 'Decree' } },
  CIRCULAR: { icon: '📙', label: { vi: 'Thông tư', en: 'Circular' } },
  DECISION: { icon: '📕', label: { vi: 'Quyết định', en: 'Decision' } },
  QCVN: { icon: '📋', label: { vi: 'QCVN', en: 'QCVN' } },
  TCVN: { icon: '📋', label: { vi: 'TCVN', en: 'TCVN' } },
  OTHER: { icon: '⚖', label: { vi: 'Văn bản', en: 'Document' } },
};

export const statuses: Record<StatusTone, LegalStatus> = {
  active: { tone: 'active', emoji: '🟢', label: { vi: 'Có hiệu lực', en: 'In force' } },
  pending: { tone: 'pending', emoji: '🟡', label: { vi: 'Sắp có hiệu lực', en: 'Pending' } },
  repealed: { tone: 'repealed', emoji: '🔴', label: { vi: 'Hết hiệu lực', en: 'Repealed' } },
  amended: { tone: 'amended', emoji: '🔵', label: { vi: 'Được sửa đổi', en: 'Amended' } },
  unknown: { tone: 'unknown', emoji: '⚪', label: { vi: 'Chưa xác định', en: 'Unknown' } },
};

const statusRules: readonly { tone: StatusTone; word: string; phrases: readonly string[] }[] = [
  { tone: 'active', word: 'ACTIVE', phrases: ['đang hiệu lực', 'dang hieu luc', 'còn hiệu lực'] },
  { tone: 'pending', word: 'PENDING', phrases: ['chưa hiệu lực', 'chua hieu luc', 'sắp'] },
  { tone: 'repealed', word: 'REPEALED', phrases: ['hết hiệu lực', 'het hieu luc'] },
  { tone: 'amended', word: 'AMENDED', phrases: ['sửa đổi', 'sua doi', 'bổ sung', 'bo sung'] },
];

// The register's status word first, else the Vietnamese status text of its columns.
export function legalStatus(document: LegalDocument | null): LegalStatus {
  if (!document) return statuses.unknown;
  const word = text(document.status);
  const said = firstFilled(column(document, 'status'), word).toLowerCase();
  const rule = statusRules.find((r) => word === r.word || containsAny(said, r.phrases));
  return statuses[rule?.tone ?? 'unknown'];
}

export function legalTitle(document: LegalDocument | null, reference: string): string {
  if (!document) return reference;
  return firstFilled(text(document.vi).trim(), column(document, 'titleVi').trim(), reference);
}

// Up to four distinct non-empty lines: the title, where it applies, how often.
export function applicability(item: LegalBasisItem): string[] {
  const lines: string[] = [];
  for (const value of [item.title, text(item.applicableTo), text(item.frequency)]) {
    const line = value.trim();
    if (line !== '' && !lines.includes(line)) lines.push(line);
  }
  return lines.slice(0, 4);
}

export function legalBasisEntry(register: LegalRegister | null, reference: string, item: LegalBasisItem): LegalBasisEntry {
  const document = findDocument(register, reference);
  const kind = legalKind(document, reference);
  return {
    refCode: firstFilled(document ? text(document.code) : '', reference),
    title: legalTitle(document, reference),
    kind,
    kindLabel: kindPresentation[kind].label,
    icon: kindPresentation[kind].icon,
    status: legalStatus(document),
    document,
    applicability: applicability(item),
  };
}

export function legalBasisEntries(register: LegalRegister | null, item: LegalBasisItem): LegalBasisEntry[] {
  return (item.legalReferences ?? []).map((reference) => legalBasisEntry(register, reference, item));
}

const guidingKinds: readonly LegalKind[] = ['DECREE', 'CIRCULAR', 'DECISION'];

// An active decree, circular or decision reads as implementing guidance on its card.
export const isImplementing = (entry: Pick<LegalBasisEntry, 'kind' | 'status'>) =>
  entry.status.tone === 'active' && guidingKinds.includes(entry.kind);

export interface DrawerField {
  label: Label;
  value: string;
}

// The drawer's register fields, each left out when empty.
export function drawerFields(document: LegalDocument | null): DrawerField[] {
  if (!document) return [];
  const own = (name: 'authority' | 'issued' | 'effective' | 'domain') =>
    firstFilled(column(document, name), text(document[name]));
  const fields: DrawerField[] = [
    { label: { vi: 'Tên', en: 'Title' }, value: firstFilled(text(document.vi), column(document, 'titleVi')) },
    { label: { vi: 'Cơ quan ban hành', en: 'Authority' }, value: own('authority') },
    { label: { vi: 'Ngày ban hành', en: 'Issued' }, value: own('issued') },
    { label: { vi: 'Ngày hiệu lực', en: 'Effective' }, value: own('effective') },
    { label: { vi: 'Lĩnh vực', en: 'Domain' }, value: own('domain') },
    {
      label: { vi: 'Thay thế / bổ sung', en: 'Supersedes' },
      value: firstFilled(column(document, 'supersedes'), column(document, 'supersededBy')),
    },
    {
      label: { vi: 'Ghi chú chuyên môn', en: 'Expert note' },
      value: firstFilled(column(document, 'changeSummary'), column(document, 'notes')),
    },
  ];
  return fields.filter((field) => field.value.trim() !== '');
}
