import { describe, expect, it } from 'vitest';
import type { EvidenceRow } from '../../api/records';
import { qualityScore, type QualityCheckId } from './evidenceQuality';

function file(fields: Partial<EvidenceRow>): EvidenceRow {
  return {
    id: 'e',
    response_id: 'r',
    file_name: 'a.pdf',
    file_path: '/x/a.pdf',
    file_hash: 'h',
    uploaded_at: '2026-01-01T00:00:00Z',
    issued_date: null,
    expiry_date: null,
    file_type: 'PDF',
    display_name: 'a.pdf',
    storage_name: 'e.pdf',
    original_file_name: 'a.pdf',
    file_size_bytes: 10,
    notes: null,
    uploaded_by: null,
    ...fields,
  };
}

const named = { display_name: 'Giấy phép', original_file_name: 'a.pdf' };

describe('quality score', () => {
  it.each<[string, EvidenceRow[], number, number, string, QualityCheckId[]]>([
    ['no files', [], 0, 0, 'danger', ['has_evidence', 'has_document', 'has_photo', 'all_named', 'has_valid_dates']],
    [
      'one PDF with an issued date, still under its attached name',
      [file({ issued_date: '2026-01-02' })],
      3,
      60,
      'warning',
      ['has_photo', 'all_named'],
    ],
    ['the same PDF renamed', [file({ issued_date: '2026-01-02', ...named })], 4, 80, 'success', ['has_photo']],
    ['a Word file counts as a document', [file({ file_type: 'WORD', file_name: 'a.docx' })], 2, 40, 'danger', ['has_photo', 'all_named', 'has_valid_dates']],
    ['an Excel file counts as a document', [file({ file_type: 'EXCEL' })], 2, 40, 'danger', ['has_photo', 'all_named', 'has_valid_dates']],
    [
      'a renamed photo with an expiry date, nothing else',
      [file({ file_type: 'IMAGE', expiry_date: '2027-01-01', ...named })],
      4,
      80,
      'success',
      ['has_document'],
    ],
    [
      'one named file among unnamed ones is not all named',
      [file({ ...named }), file({ id: 'f', file_type: 'IMAGE' })],
      3,
      60,
      'warning',
      ['all_named', 'has_valid_dates'],
    ],
    ['an empty display name is not a name', [file({ display_name: '' })], 2, 40, 'danger', ['has_photo', 'all_named', 'has_valid_dates']],
    ['a missing display name is not a name', [file({ display_name: null })], 2, 40, 'danger', ['has_photo', 'all_named', 'has_valid_dates']],
    [
      'everything',
      [file({ ...named, issued_date: 'x' }), file({ id: 'f', file_type: 'IMAGE', ...named })],
      5,
      100,
      'success',
      [],
    ],
    ['a MARKDOWN file is no document', [file({ file_type: 'MARKDOWN' })], 1, 20, 'danger', ['has_document', 'has_photo', 'all_named', 'has_valid_dates']],
    ['a file without a type', [file({ file_type: null, ...named })], 2, 40, 'danger', ['has_document', 'has_photo', 'has_valid_dates']],
  ])('%s', (_name, rows, passed, percent, tone, failing) => {
    const score = qualityScore(rows);
    expect([score.passed, score.total, score.percent, score.tone]).toEqual([passed, 5, percent, tone]);
    expect(score.checks.filter((c) => !c.passed).map((c) => c.id)).toEqual(failing);
  });

  it('lists the five checks in their order', () => {
    expect(qualityScore([]).checks.map((c) => c.id)).toEqual([
      'has_evidence',
      'has_document',
      'has_photo',
      'all_named',
      'has_valid_dates',
    ]);
  });
});
