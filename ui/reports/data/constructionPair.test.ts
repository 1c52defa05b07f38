import { describe, expect, it } from 'vitest';
import type { Session } from '../../api/records';
import { findConstructionPair } from './constructionPair';
import { session } from './testing/reportFixtures';

const LEGAL = 'CONSTRUCTION_LEGAL';
const SITE = 'CONSTRUCTION_SITE';
const CONTRACTOR = 'CONSTRUCTION_CONTRACTOR';

const wizard = (bundle_id: string) => ({ format: 'construction-assessment-v3', construction_stage: 'PILE', bundle_id });
const project = (name: string, project_code?: string, format = 'construction-context-v2') => ({
  format,
  project: { name, ...(project_code !== undefined ? { project_code } : {}) },
});

const ids = (pair: ReturnType<typeof findConstructionPair>) =>
  pair && { legal: pair.legalSession?.id ?? null, site: pair.siteSession?.id ?? null };

describe('findConstructionPair', () => {
  const legalA = session('legalA', LEGAL, wizard('A'));
  const siteA = session('siteA', SITE, wizard('A'));
  const legalA2 = session('legalA2', LEGAL, wizard('A'));
  const legalB = session('legalB', LEGAL, wizard('B'));
  const siteAlone = session('siteAlone', SITE, wizard('C'));
  const contractorA = session('contractorA', CONTRACTOR, wizard('A'));
  const contractorD = session('contractorD', CONTRACTOR, wizard('D'));

  const p1legal = session('p1legal', LEGAL, project('Cầu Rồng', ' P-1 '));
  const p1site = session('p1site', SITE, project('Khác', 'P-1', 'construction-context-v1'));
  const p1site2 = session('p1site2', SITE, project('Cầu Rồng', 'P-1'));
  const p1law = session('p1law', 'VN_LAW', project('Cầu Rồng', 'P-1'));
  const named = session('named', SITE, project('  Nhà máy  '));
  const namedLegal = session('namedLegal', LEGAL, project('Nhà máy', '   '));
  const unnamed = session('unnamed', SITE, project(''));
  const broken = session('broken', SITE, '{not json');
  const emptyBundle = session('emptyBundle', SITE, wizard(''));

  const sessions: Session[] = [legalB, legalA, siteA, legalA2, siteAlone, contractorA, contractorD, p1legal, p1site, p1law, p1site2, named, namedLegal, unnamed, broken, emptyBundle];

  it.each([
    ['a LEGAL session with its bundle SITE', legalA, { legal: 'legalA', site: 'siteA' }],
    ['a SITE session takes the first LEGAL member in list order', siteA, { legal: 'legalA', site: 'siteA' }],
    ['a contractor session finds both halves of its bundle', contractorA, { legal: 'legalA', site: 'siteA' }],
    ['a SITE session alone in its bundle', siteAlone, { legal: null, site: 'siteAlone' }],
    ['a LEGAL session whose bundle has no SITE', legalB, { legal: 'legalB', site: null }],
    ['a bundle without LEGAL or SITE and no project', contractorD, null],
    ['an older context groups by trimmed project code, last of each framework', p1legal, { legal: 'p1legal', site: 'p1site2' }],
    ['the code wins over a differing project name', p1site, { legal: 'p1legal', site: 'p1site2' }],
    ['a project without code groups by its trimmed name', named, { legal: 'namedLegal', site: 'named' }],
    ['a blank code falls back to the name', namedLegal, { legal: 'namedLegal', site: 'named' }],
    ['a context without project name', unnamed, null],
    ['a context that is not JSON', broken, null],
    ['an empty bundle id and no project', emptyBundle, null],
  ])('%s', (_name, chosen, expected) => {
    expect(ids(findConstructionPair(chosen, sessions))).toEqual(expected);
  });

  it('finds no pair when no construction session of the list shares the project', () => {
    const outside = session('outside', SITE, project('Dự án X', 'X-9'));
    expect(findConstructionPair(outside, [p1legal, session('law', 'VN_LAW', project('Dự án X', 'X-9'))])).toBeNull();
  });

  it('looks for the bundle before the older project context', () => {
    const both = session('both', SITE, { ...wizard('A'), format: 'construction-assessment-v3', project: { name: 'P', project_code: 'P-1' } });
    expect(ids(findConstructionPair(both, sessions))).toEqual({ legal: 'legalA', site: 'both' });
  });
});
