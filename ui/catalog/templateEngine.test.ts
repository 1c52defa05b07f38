import { describe, expect, it } from 'vitest';
import { filterByTemplate, keyCategorySegment, templatesForAssessmentType } from './templateEngine';
import { loadShippedCatalog } from './testing/shippedCatalogs';
import { shippedFilesTimeoutMs } from './testing/shippedFiles';

const templateIds = [
  'FULL_CHECKLIST',
  'WORKING_AT_HEIGHT',
  'SCAFFOLD',
  'EXCAVATION',
  'CRANE_LIFTING',
  'FIRE_SAFETY',
  'MEP',
  'CONFINED_SPACE',
  'ELECTRICAL',
  'CUSTOM',
  'NO_SUCH_TEMPLATE',
];

// Items kept by each template above, in that order, on each shipped catalog.
const keptBy: [string, number[]][] = [
  ['CONSTRUCTION_SITE', [590, 189, 189, 340, 29, 11, 29, 189, 29, 590, 590]],
  ['CONSTRUCTION_LEGAL', [486, 0, 0, 0, 0, 24, 0, 0, 0, 486, 486]],
  ['CONSTRUCTION_CONTRACTOR', [44, 0, 0, 0, 0, 0, 0, 0, 0, 44, 44]],
  ['ZEL_VN_AUDIT', [238, 0, 0, 0, 0, 0, 0, 0, 0, 238, 238]],
  ['ZEL_AUDIT', [148, 0, 0, 0, 0, 0, 0, 0, 0, 148, 148]],
  ['LABOR_ETHIC', [100, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100]],
  ['VN_LAW', [90, 0, 0, 0, 0, 0, 0, 0, 0, 90, 90]],
];

describe('filterByTemplate on the shipped catalogs', { timeout: shippedFilesTimeoutMs }, () => {
  it.each(keptBy)('%s', async (frameworkId, counts) => {
    const { reports } = await loadShippedCatalog(frameworkId);
    expect(templateIds.map((id) => filterByTemplate(reports, id).length)).toEqual(counts);
  });

  it('goes by the category in the key, not the category field, and keeps the given order', async () => {
    const { reports } = await loadShippedCatalog('CONSTRUCTION_SITE');
    const kept = filterByTemplate(reports, 'WORKING_AT_HEIGHT');
    expect(kept.some((r) => r.stableKey.includes('::SITE-NIGHT::'))).toBe(false);
    expect(kept).toEqual(reports.filter((r) => r.stableKey.includes('::SITE-WORK::')));
    const relabelled = [{ stableKey: 'VN-CONST-SITE::v::SITE-WORK::001', categoryCode: 'SITE-FIRE' }];
    expect(filterByTemplate(relabelled, 'FIRE_SAFETY')).toEqual([]);
  });

  it('keeps the fire documents of the legal catalog for the fire-safety template', async () => {
    const { reports } = await loadShippedCatalog('CONSTRUCTION_LEGAL');
    expect(filterByTemplate(reports, 'FIRE_SAFETY')).toEqual(reports.filter((r) => r.categoryCode === 'FIRE-DOC'));
  });
});

describe('keyCategorySegment', () => {
  it.each([
    ['VN-CONST-SITE::2026-07-03-construction-v2-sourced::SITE-WORK::048', 'SITE-WORK'],
    ['CUSTOM::LIB::ITEM', 'ITEM'],
    ['A::B', null],
    ['plain', null],
  ])('%s gives %s', (key, segment) => {
    expect(keyCategorySegment(key)).toBe(segment);
  });
});

describe('templatesForAssessmentType', () => {
  it.each([
    ['LEGAL', ['FULL_CHECKLIST', 'FIRE_SAFETY']],
    ['SITE', templateIds.slice(0, 9)],
    ['FULL', ['FULL_CHECKLIST']],
    ['OTHER', []],
  ])('%s offers %s', (type, ids) => {
    expect(templatesForAssessmentType(type).map((t) => t.id)).toEqual(ids);
  });
});
