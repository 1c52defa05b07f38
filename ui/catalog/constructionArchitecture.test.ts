import { describe, expect, it } from 'vitest';
import {
  constructionStages,
  deriveFrameworkContext,
  frameworkForAssessmentType,
  hasLegacyPartCodes,
  legalStageParts,
  parseConstructionContext,
  partsForAssessmentType,
  partsForFramework,
  siteStageParts,
  type ConstructionContext,
} from './constructionArchitecture';
import { assessmentModes, assessmentTypes, campaignObjectives, inspectionTemplates, scopeFields } from './constructionChoices';

describe('construction stages', () => {
  it('each have parts on both sides and sort with ALL first', () => {
    const ids = constructionStages.map((stage) => stage.id);
    expect(ids).toEqual(['PILE', 'UNDERGROUND', 'STRUCTURE', 'FINISHING', 'ALL']);
    expect([...legalStageParts.keys()].sort()).toEqual([...ids].sort());
    expect([...siteStageParts.keys()].sort()).toEqual([...ids].sort());
    expect([...constructionStages].sort((a, b) => a.order - b.order).map((stage) => stage.id)).toEqual([
      'ALL',
      'PILE',
      'UNDERGROUND',
      'STRUCTURE',
      'FINISHING',
    ]);
  });

  it.each([
    ['PILE', 'LEGAL', ['PROJECT', 'ORGANIZATION', 'ATLD']],
    ['PILE', 'SITE', ['PILE', 'EQUIPMENT', 'ORG']],
    ['PILE', 'FULL', ['PROJECT', 'ORGANIZATION', 'ATLD', 'PILE', 'EQUIPMENT', 'ORG']],
    ['UNDERGROUND', 'FULL', ['PROJECT', 'ORGANIZATION', 'ATLD', 'EQUIPMENT', 'PILE', 'STRUCT', 'ORG']],
    ['STRUCTURE', 'LEGAL', ['PROJECT', 'ORGANIZATION', 'ATLD', 'EQUIPMENT', 'FIRE']],
    ['STRUCTURE', 'FULL', ['PROJECT', 'ORGANIZATION', 'ATLD', 'EQUIPMENT', 'FIRE', 'STRUCT', 'WORK', 'ORG']],
    ['FINISHING', 'LEGAL', ['ALL']],
    ['FINISHING', 'SITE', ['STRUCT', 'WORK', 'EQUIPMENT', 'FIRE', 'ENV', 'ORG']],
    ['FINISHING', 'FULL', ['ALL']],
    ['ALL', 'FULL', ['ALL']],
    ['ALL', 'SITE', ['ALL']],
    ['STRUCTURE', 'ANYTHING', ['STRUCT', 'WORK', 'EQUIPMENT', 'ORG']],
    ['DEMOLITION', 'FULL', ['ALL']],
    [undefined, 'LEGAL', ['ALL']],
    ['toString', 'SITE', ['ALL']],
  ])('partsForAssessmentType(%s, %s)', (stage, type, parts) => {
    expect(partsForAssessmentType(stage, type)).toEqual(parts);
  });

  it('gives a fresh list each time, leaving the table as it is', () => {
    partsForAssessmentType('PILE', 'SITE').push('X');
    expect(partsForAssessmentType('PILE', 'SITE')).toEqual(['PILE', 'EQUIPMENT', 'ORG']);
  });

  it.each([
    ['CONSTRUCTION_LEGAL', 'STRUCTURE', ['PROJECT', 'ORGANIZATION', 'ATLD', 'EQUIPMENT', 'FIRE']],
    ['CONSTRUCTION_SITE', 'STRUCTURE', ['STRUCT', 'WORK', 'EQUIPMENT', 'ORG']],
    ['CONSTRUCTION_CONTRACTOR', 'STRUCTURE', ['STRUCT', 'WORK', 'EQUIPMENT', 'ORG']],
    [null, 'PILE', ['PILE', 'EQUIPMENT', 'ORG']],
  ])('partsForFramework(%s, %s)', (frameworkId, stage, parts) => {
    expect(partsForFramework(frameworkId, stage)).toEqual(parts);
  });

  it.each([
    ['LEGAL', 'CONSTRUCTION_LEGAL'],
    ['SITE', 'CONSTRUCTION_SITE'],
    ['FULL', 'CONSTRUCTION_SITE'],
    [null, 'CONSTRUCTION_SITE'],
  ])('frameworkForAssessmentType(%s) is %s', (type, frameworkId) => {
    expect(frameworkForAssessmentType(type)).toBe(frameworkId);
  });
});

describe('hasLegacyPartCodes', () => {
  it.each([
    [['SITE-PILE'], true],
    [['PROJ-PREP'], true],
    [['ORG', 'ANY-CODE'], true],
    [['PILE', 'ORG'], false],
    [['ALL'], false],
    [[], false],
  ])('%s gives %s', (codes, legacy) => {
    expect(hasLegacyPartCodes(codes)).toBe(legacy);
  });
});

describe('deriveFrameworkContext', () => {
  const site: ConstructionContext = {
    format: 'construction-assessment-v3',
    construction_stage: 'PILE',
    assessment_type: 'FULL',
    framework_id: 'CONSTRUCTION_SITE',
    active_parts: ['PILE', 'EQUIPMENT', 'ORG'],
    bundle_id: 'bundle-1',
    paired_session_id: 'legal-1',
    scope: { area: 'Khu A' },
  };

  it.each([
    ['no options: the pairing goes, the bundle stays', {}, { bundle_id: 'bundle-1' }],
    ['a new bundle', { bundleId: 'bundle-2' }, { bundle_id: 'bundle-2' }],
    ['a pairing', { pairedSessionId: 'legal-9' }, { bundle_id: 'bundle-1', paired_session_id: 'legal-9' }],
  ])('for the legal side with %s', (_case, options, pairing) => {
    const { bundle_id: _b, paired_session_id: _p, ...rest } = site;
    expect(deriveFrameworkContext(site, 'CONSTRUCTION_LEGAL', options)).toEqual({
      ...rest,
      framework_id: 'CONSTRUCTION_LEGAL',
      active_parts: ['PROJECT', 'ORGANIZATION', 'ATLD'],
      ...pairing,
    });
  });

  it('adds no bundle where there is none', () => {
    const { bundle_id: _b, ...unbundled } = site;
    expect(deriveFrameworkContext(unbundled, 'CONSTRUCTION_SITE')).not.toHaveProperty('bundle_id');
  });
});

describe('parseConstructionContext', () => {
  it.each([
    [null, false],
    ['  ', false],
    ['{oops', false],
    ['null', false],
    [JSON.stringify({ format: 'construction-context-v2' }), false],
    [JSON.stringify({ format: 'construction-assessment-v3', construction_stage: 'PILE' }), true],
  ])('%s is read: %s', (text, read) => {
    expect(parseConstructionContext(text) !== null).toBe(read);
  });
});

describe('the choice tables', () => {
  const tables: [string, readonly Record<string, unknown>[], string, string[]][] = [
    ['assessment types', assessmentTypes, 'id', ['labelVi', 'labelEn', 'icon']],
    ['assessment modes', assessmentModes, 'id', ['labelVi', 'labelEn', 'description_vi', 'description_en']],
    ['inspection templates', inspectionTemplates, 'id', ['labelVi', 'labelEn', 'descriptionVi', 'descriptionEn']],
    ['campaign objectives', campaignObjectives, 'id', ['labelVi', 'labelEn']],
    ['scope fields', scopeFields, 'key', ['labelVi', 'labelEn', 'placeholder_vi', 'placeholder_en']],
    ['construction stages', constructionStages, 'id', ['labelVi', 'labelEn', 'descVi', 'descEn']],
  ];

  it.each(tables)('%s have unique ids and every text in both languages', (_name, rows, idField, textFields) => {
    expect(new Set(rows.map((row) => row[idField])).size).toBe(rows.length);
    for (const row of rows) for (const field of textFields) expect(String(row[field] ?? '').trim()).not.toBe('');
  });

  it('show the site inspection with the building-crane icon', () => {
    expect(assessmentTypes.map((type) => type.icon)).toEqual(['📋', '\u{1F3D7}\u{FE0F}', '📑']);
  });
});
