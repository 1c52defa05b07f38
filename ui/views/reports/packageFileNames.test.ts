import { describe, expect, it } from 'vitest';
import { packageFileName, projectPackageFileName } from './packageFileNames';

describe('package file names', () => {
  it.each([
    ['a VN_LAW session', { name: 'Công ty ABC' }, '2026-03', 'VN_LAW', 'Assessment_2026-03_Cng_ty_ABC.zip'],
    ['a site session', { name: 'Công ty ABC' }, '2026-03', 'CONSTRUCTION_SITE', 'Construction_Workspace_2026-03_Cng_ty_ABC.zip'],
    ['a slash in the period', { name: 'ABC' }, 'Q1/2026', 'LABOR_ETHIC', 'Assessment_Q1_2026_ABC.zip'],
    ['no company', null, '2026-07', 'ZEL_VN_AUDIT', 'Assessment_2026-07_Assessment.zip'],
    ['long names cut', { name: 'A'.repeat(40) }, 'P'.repeat(25), null, `Assessment_${'P'.repeat(20)}_${'A'.repeat(30)}.zip`],
  ])('%s', (_case, company, period, framework, expected) => {
    expect(packageFileName(company, { period_label: period, framework_id: framework })).toBe(expected);
  });

  it.each([
    ['the project name', { name: 'ABC' }, 'Tòa nhà A', 'Construction_Project_2026-03_Ta_nh_A.zip'],
    ['the session name standing in', null, 'Site A', 'Construction_Project_2026-03_Site_A.zip'],
    ['the company without a name', { name: 'ABC Co' }, '', 'Construction_Project_2026-03_ABC_Co.zip'],
    ['nothing at all', null, null, 'Construction_Project_2026-03_Project.zip'],
  ])('project: %s', (_case, company, project, expected) => {
    expect(projectPackageFileName(company, project, '2026-03')).toBe(expected);
  });
});
