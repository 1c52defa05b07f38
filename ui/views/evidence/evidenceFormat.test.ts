import { describe, expect, it } from 'vitest';
import { evidenceName, exportZipName, formatFileSize, pastedImageName } from './evidenceFormat';

describe('file size', () => {
  it.each([
    [null, ''],
    [undefined, ''],
    [0, ''],
    [1, '1 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.0 MB'],
    [52428800, '50.0 MB'],
  ])('%s bytes read %j', (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});

describe('names', () => {
  it.each([
    [{ display_name: 'Giấy phép', original_file_name: 'a.pdf', file_name: 'b.pdf' }, 'Giấy phép'],
    [{ display_name: '', original_file_name: 'a.pdf', file_name: 'b.pdf' }, 'a.pdf'],
    [{ display_name: null, original_file_name: null, file_name: 'b.pdf' }, 'b.pdf'],
  ])('%j is shown as %s', (row, name) => {
    expect(evidenceName(row)).toBe(name);
  });

  it('of the ZIP and of pasted images carry the time in milliseconds', () => {
    expect(exportZipName(1765700000123)).toBe('assessment_evidence_1765700000123.zip');
    expect(pastedImageName('image/png', 5)).toBe('clipboard_5.png');
    expect(pastedImageName('image/jpeg', 5)).toBe('clipboard_5.jpeg');
    expect(pastedImageName('image/', 5)).toBe('clipboard_5.png');
    expect(pastedImageName('image', 5)).toBe('clipboard_5.png');
  });
});
