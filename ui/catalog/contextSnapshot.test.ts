import { describe, expect, it } from 'vitest';
import { parseContextSnapshot } from './contextSnapshot';

describe('parseContextSnapshot (the older construction contexts)', () => {
  it.each([
    ['nothing', undefined],
    ['null', null],
    ['an empty text', ''],
    ['a blank text', '  '],
    ['broken JSON', '{'],
    ['a v3 context', JSON.stringify({ format: 'construction-assessment-v3', project: { name: 'A' } })],
    ['a v2 context without a project name', JSON.stringify({ format: 'construction-context-v2', project: { name: '' } })],
    ['a v1 context without a project', JSON.stringify({ format: 'construction-context-v1' })],
  ])('reads %s as none', (_name, text) => {
    expect(parseContextSnapshot(text)).toBeNull();
  });

  it.each(['construction-context-v1', 'construction-context-v2'])('reads a named project of %s', (format) => {
    const document = { format, project: { name: 'Lotus', project_code: 'LT-01' }, construction_phase: 'PILE' };
    expect(parseContextSnapshot(JSON.stringify(document))).toEqual(document);
  });
});
