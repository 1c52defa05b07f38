import { describe, expect, it } from 'vitest';
import { activeParts, filterCatalogItems, filterItems, filterItemsByParts, normaliseContext, scopeCategories } from './scopeEngine';
import { loadShippedCatalog } from './testing/shippedCatalogs';
import { shippedCatalog, shippedFilesTimeoutMs } from './testing/shippedFiles';

const v3 = (more: Record<string, unknown>) => JSON.stringify({ format: 'construction-assessment-v3', ...more });
const v1 = (more: Record<string, unknown>) => JSON.stringify({ format: 'assessment-context-v1', ...more });
const legacy = (more: Record<string, unknown>) =>
  JSON.stringify({ format: 'construction-context-v2', created_at: '2025-01-02', project: { name: 'Tòa A' }, ...more });

describe('normaliseContext', () => {
  it.each([
    ['no text', undefined],
    ['an empty text', ''],
    ['blanks', '   '],
    ['a text that is not JSON', '{oops'],
    ['a list', '[]'],
    ['an unknown format', JSON.stringify({ format: 'other', project: { name: 'A' } })],
    ['an older snapshot without a project name', legacy({ project: { name: '' } })],
  ])('gives none for %s', (_case, text) => {
    expect(normaliseContext(text, 'CONSTRUCTION_SITE')).toBeNull();
  });

  it('gives none for an older snapshot read without a framework', () => {
    expect(normaliseContext(legacy({}), null)).toBeNull();
  });

  it.each([
    ['no framework anywhere', v3({}), undefined, 'CONSTRUCTION_SITE', ['ALL']],
    ['the framework it is read for', v3({}), 'CONSTRUCTION_LEGAL', 'CONSTRUCTION_LEGAL', ['ALL']],
    ['its own framework first', v3({ framework_id: 'CONSTRUCTION_LEGAL' }), 'CONSTRUCTION_SITE', 'CONSTRUCTION_LEGAL', ['ALL']],
    ['category codes read as the stage parts', v3({ construction_stage: 'PILE', active_parts: ['SITE-PILE'] }), 'CONSTRUCTION_SITE', 'CONSTRUCTION_SITE', ['PILE', 'EQUIPMENT', 'ORG']],
    ['legal category codes', v3({ construction_stage: 'PILE', active_parts: ['PROJ-PREP'] }), 'CONSTRUCTION_LEGAL', 'CONSTRUCTION_LEGAL', ['PROJECT', 'ORGANIZATION', 'ATLD']],
    ['current part ids kept', v3({ construction_stage: 'PILE', active_parts: ['STRUCT'] }), 'CONSTRUCTION_SITE', 'CONSTRUCTION_SITE', ['STRUCT']],
    ['an empty part list kept', v3({ active_parts: [] }), 'CONSTRUCTION_SITE', 'CONSTRUCTION_SITE', []],
  ])('reads a construction snapshot with %s', (_case, text, frameworkId, framework, parts) => {
    const context = normaliseContext(text, frameworkId);
    expect(context).toMatchObject({ format: 'assessment-context-v1', type: 'CONSTRUCTION', framework_id: framework });
    expect(context?.active_parts).toEqual(parts);
  });

  it('copies the fields of a construction snapshot and fills its construction block', () => {
    const fields = {
      assessment_type: 'FULL',
      assessment_mode: 'NORMAL',
      template_id: 'SCAFFOLD',
      campaign_objective: 'INTERNAL',
      scope: { area: 'Khu A' },
      paired_session_id: 'legal-1',
      bundle_id: 'bundle-1',
    };
    expect(normaliseContext(v3({ created_at: '2026-03-01T00:00:00.000Z', ...fields, ignored: 1 }), null)).toEqual({
      format: 'assessment-context-v1',
      type: 'CONSTRUCTION',
      created_at: '2026-03-01T00:00:00.000Z',
      framework_id: 'CONSTRUCTION_SITE',
      active_parts: ['ALL'],
      ...fields,
      construction: { phase: 'ALL', project: { name: '' } },
    });
    const withProject = normaliseContext(v3({ construction_stage: 'PILE', project: { name: 'Cầu B' } }), null);
    expect(withProject?.construction).toEqual({ phase: 'PILE', project: { name: 'Cầu B' } });
  });

  it.each([
    ['current parts: as stored', v1({ framework_id: 'CONSTRUCTION_SITE', active_parts: ['ORG'] }), ['ORG']],
    ['category codes: the parts of its phase', v1({ framework_id: 'CONSTRUCTION_SITE', active_parts: ['SITE-ORG'], construction: { phase: 'PILE' } }), ['PILE', 'EQUIPMENT', 'ORG']],
    ['category codes without a phase: all parts', v1({ framework_id: 'CONSTRUCTION_LEGAL', active_parts: ['ORG-CAP'] }), ['ALL']],
    ['category codes without a framework: as stored', v1({ active_parts: ['SITE-ORG'] }), ['SITE-ORG']],
  ])('reads a normalised context with %s', (_case, text, parts) => {
    expect(normaliseContext(text, 'CONSTRUCTION_SITE')?.active_parts).toEqual(parts);
  });

  it('gives a normalised context with current parts back as it was stored', () => {
    const stored = { format: 'assessment-context-v1', framework_id: 'ZEL_VN_AUDIT', active_parts: ['LEGAL'], extra: { kept: true } };
    expect(normaliseContext(JSON.stringify(stored), 'LABOR_ETHIC')).toEqual(stored);
  });

  it.each([
    ['CONSTRUCTION_SITE', 'STRUCTURE', 'CONSTRUCTION', ['STRUCT', 'WORK', 'EQUIPMENT', 'ORG']],
    ['CONSTRUCTION_LEGAL', 'PILE', 'CONSTRUCTION', ['PROJECT', 'ORGANIZATION', 'ATLD']],
    ['CONSTRUCTION_CONTRACTOR', 'PILE', 'CONSTRUCTION', ['PILE', 'EQUIPMENT', 'ORG']],
    ['CONSTRUCTION_SITE', undefined, 'CONSTRUCTION', ['ALL']],
    ['LABOR_ETHIC', 'PILE', 'LABOR_AUDIT', ['ALL']],
    ['ZEL_VN_AUDIT', 'PILE', 'FACTORY', ['ALL']],
    ['ZEL_AUDIT', 'PILE', 'FACTORY', ['ALL']],
    ['VN_LAW', 'PILE', 'GENERAL', ['ALL']],
  ])('reads an older snapshot for %s at stage %s', (frameworkId, phase, type, parts) => {
    const context = normaliseContext(legacy({ construction_phase: phase, organization: { name: 'Nhà thầu C' } }), frameworkId);
    expect(context).toEqual({
      format: 'assessment-context-v1',
      type,
      created_at: '2025-01-02',
      framework_id: frameworkId,
      active_parts: parts,
      construction: { phase: phase ?? 'ALL', project: { name: 'Tòa A' }, organization: { name: 'Nhà thầu C' } },
    });
  });

  it('leaves out an organisation the older snapshot does not have', () => {
    expect(normaliseContext(legacy({}), 'CONSTRUCTION_SITE')?.construction).not.toHaveProperty('organization');
  });
});

describe('activeParts', () => {
  const context = (more: Record<string, unknown>) => normaliseContext(v1(more), null);
  const sorted = (parts: Set<string>) => [...parts].sort();

  it.each([
    ['no context', null, ['ALL']],
    ['a site stage, whatever the stored parts', context({ framework_id: 'CONSTRUCTION_SITE', active_parts: ['PILE'], construction: { phase: 'STRUCTURE' } }), ['EQUIPMENT', 'ORG', 'STRUCT', 'WORK']],
    ['the legal finishing stage', context({ framework_id: 'CONSTRUCTION_LEGAL', active_parts: ['PROJECT'], construction: { phase: 'FINISHING' } }), ['ALL']],
    ['the legal stage ALL', context({ framework_id: 'CONSTRUCTION_LEGAL', active_parts: ['PROJECT'], construction: { phase: 'ALL' } }), ['ALL']],
    ['a stage outside the table', context({ framework_id: 'CONSTRUCTION_SITE', construction: { phase: 'DEMOLITION' } }), ['ALL']],
    ['stored parts of another framework', context({ framework_id: 'ZEL_VN_AUDIT', active_parts: ['LEGAL'] }), ['LEGAL']],
    ['an unknown part code', context({ framework_id: 'ZEL_VN_AUDIT', active_parts: ['NOWHERE'] }), ['NOWHERE']],
    ['no stored parts', context({ framework_id: 'ZEL_VN_AUDIT' }), ['ALL']],
    ['category codes of another framework: its stage parts', context({ framework_id: 'CONSTRUCTION_CONTRACTOR', active_parts: ['SITE-FIRE'], construction: { phase: 'PILE' } }), ['EQUIPMENT', 'ORG', 'PILE']],
  ])('with %s', (_case, given, parts) => {
    expect(sorted(activeParts(given))).toEqual(parts);
  });

  // Without a framework the codes are looked up: catalog parts, catalog categories, then the maps.
  it.each([
    ['the built-in site map', ['SITE-ACCESS', 'SITE-NIGHT'], null, ['WORK']],
    ['the catalog category before the map', ['SITE-ACCESS'], shippedCatalog('CONSTRUCTION_SITE'), ['ORG']],
    ['the extra map', ['ATLD-PCCC'], null, ['FIRE']],
    ['a legal category of the catalog', ['FIRE-DOC'], shippedCatalog('CONSTRUCTION_LEGAL'), ['FIRE']],
    ['a legal category the site map lacks', ['FIRE-DOC'], null, ['FIRE-DOC']],
    ['a catalog part as it is', ['ORG'], shippedCatalog('CONSTRUCTION_SITE'), ['ORG']],
  ])('resolves codes through %s', (_case, codes, catalog, parts) => {
    expect(sorted(activeParts(context({ active_parts: codes }), catalog))).toEqual(parts);
  });
});

// Items in scope of each shipped catalog, as a session of that framework reads its context.
const scopeCases: [string, string, string | null, number, number][] = [
  // framework, context, template, in scope with the template, without it
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'PILE' }), null, 124, 124],
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'UNDERGROUND' }), null, 382, 382],
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'STRUCTURE' }), null, 492, 492],
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'FINISHING' }), null, 503, 503],
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'ALL' }), null, 590, 590],
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'STRUCTURE', template_id: 'WORKING_AT_HEIGHT' }), 'WORKING_AT_HEIGHT', 189, 492],
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'PILE', template_id: 'EXCAVATION' }), 'EXCAVATION', 82, 124],
  ['CONSTRUCTION_SITE', v3({ construction_stage: 'ALL', template_id: 'FULL_CHECKLIST' }), 'FULL_CHECKLIST', 590, 590],
  ['CONSTRUCTION_LEGAL', v3({ construction_stage: 'PILE' }), null, 200, 200],
  ['CONSTRUCTION_LEGAL', v3({ construction_stage: 'UNDERGROUND' }), null, 213, 213],
  ['CONSTRUCTION_LEGAL', v3({ construction_stage: 'STRUCTURE' }), null, 237, 237],
  ['CONSTRUCTION_LEGAL', v3({ construction_stage: 'FINISHING' }), null, 486, 486],
  ['CONSTRUCTION_LEGAL', v3({ construction_stage: 'STRUCTURE', template_id: 'FIRE_SAFETY' }), 'FIRE_SAFETY', 24, 237],
  ['CONSTRUCTION_LEGAL', v3({ construction_stage: 'PILE', template_id: 'FIRE_SAFETY' }), 'FIRE_SAFETY', 0, 200],
  ['CONSTRUCTION_CONTRACTOR', v3({ construction_stage: 'PILE', active_parts: ['PILE', 'EQUIPMENT', 'ORG'] }), null, 0, 0],
  ['CONSTRUCTION_CONTRACTOR', v3({ construction_stage: 'FINISHING', active_parts: ['FIRE', 'ATLD'] }), null, 25, 25],
  ['CONSTRUCTION_CONTRACTOR', v3({ construction_stage: 'FINISHING', active_parts: ['SITE-FIRE'] }), null, 9, 9],
  ['ZEL_VN_AUDIT', v1({ framework_id: 'ZEL_VN_AUDIT', active_parts: ['LEGAL'] }), null, 90, 90],
  ['ZEL_VN_AUDIT', v1({ framework_id: 'ZEL_VN_AUDIT', active_parts: ['CHECKLIST'] }), null, 148, 148],
  ['ZEL_VN_AUDIT', v1({ framework_id: 'ZEL_VN_AUDIT', active_parts: ['ALL'] }), null, 238, 238],
  ['ZEL_AUDIT', v1({ framework_id: 'ZEL_AUDIT', active_parts: ['CHECKLIST'] }), null, 0, 0],
  ['LABOR_ETHIC', v1({ framework_id: 'LABOR_ETHIC', active_parts: ['CHECKLIST'] }), null, 0, 0],
  ['LABOR_ETHIC', v1({ framework_id: 'LABOR_ETHIC', active_parts: ['ALL'] }), null, 100, 100],
  ['VN_LAW', v1({ framework_id: 'VN_LAW', active_parts: ['LEGAL'] }), null, 0, 0],
  ['VN_LAW', legacy({ construction_phase: 'PILE' }), null, 90, 90],
];

describe('the scope on the shipped catalogs', { timeout: shippedFilesTimeoutMs }, () => {
  it.each(scopeCases)('%s with %s (template %s) keeps %i, %i by parts', async (frameworkId, text, _template, withTemplate, byParts) => {
    const catalog = await loadShippedCatalog(frameworkId);
    const context = normaliseContext(text, frameworkId);
    expect(context).not.toBeNull();
    expect(filterItems(catalog.reports, context, catalog)).toHaveLength(withTemplate);
    expect(filterItemsByParts(catalog.reports, context, catalog)).toHaveLength(byParts);
    expect(filterCatalogItems(catalog, context)).toEqual(filterItems(catalog.reports, context, catalog));
  });

  it.each(['VN_LAW', 'ZEL_VN_AUDIT', 'ZEL_AUDIT', 'LABOR_ETHIC', 'CONSTRUCTION_LEGAL', 'CONSTRUCTION_SITE', 'CONSTRUCTION_CONTRACTOR'])(
    'keeps every %s item, the same list, without a context',
    async (frameworkId) => {
      const catalog = await loadShippedCatalog(frameworkId);
      expect(filterItems(catalog.reports, null, catalog)).toBe(catalog.reports);
      expect(scopeCategories(catalog.categories, null, catalog)).toBe(catalog.categories);
    },
  );

  it('keeps the items in the order given', async () => {
    const catalog = await loadShippedCatalog('CONSTRUCTION_SITE');
    const reversed = [...catalog.reports].reverse();
    const kept = filterItems(reversed, normaliseContext(v3({ construction_stage: 'PILE' }), null), catalog);
    expect(kept).toEqual(reversed.filter((r) => ['PILE', 'EQUIPMENT', 'ORG'].includes(r.part ?? '')));
  });
});

describe('scopeCategories', () => {
  it.each([
    ['CONSTRUCTION_SITE', v3({ construction_stage: 'PILE' }), ['SITE-PILE', 'SITE-ORG', 'SITE-EQUIP']],
    ['CONSTRUCTION_LEGAL', v3({ construction_stage: 'FINISHING' }), 'all'],
    ['ZEL_VN_AUDIT', v1({ framework_id: 'ZEL_VN_AUDIT', active_parts: ['LEGAL'] }), ['LEGAL-ATLD', 'LEGAL-VSLD', 'LEGAL-ENV', 'LEGAL-CHEM', 'LEGAL-FIRE', 'LEGAL-ZEL-FILE']],
    ['LABOR_ETHIC', v1({ framework_id: 'LABOR_ETHIC', active_parts: ['CHECKLIST'] }), []],
  ])('of %s keeps the categories of the active parts', async (frameworkId, text, codes) => {
    const catalog = await loadShippedCatalog(frameworkId);
    const kept = scopeCategories(catalog.categories, normaliseContext(text, frameworkId), catalog).map((c) => c.code);
    expect(kept).toEqual(codes === 'all' ? catalog.categories.map((c) => c.code) : codes);
  });
});
