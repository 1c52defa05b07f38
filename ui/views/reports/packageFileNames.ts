import type { Company, Session } from '../../api/records';
import { isConstructionFramework } from '../../catalog/constructionScenarios';

// ASCII letters, digits, "_", "-" and single "_" for each run of white space; the rest is dropped.
function cleanName(name: string): string {
  return name
    .replace(/[^A-Za-z0-9_\s-]/g, '')
    .trim()
    .replace(/\s+/g, '_')
    .slice(0, 30);
}

// Every character a file name should not carry becomes "_".
function cleanPeriod(period: string): string {
  return period.replace(/[^A-Za-z0-9_-]/g, '_').slice(0, 20);
}

export function packageFileName(
  company: Pick<Company, 'name'> | null | undefined,
  session: Pick<Session, 'period_label' | 'framework_id'>,
): string {
  const name = cleanName(company?.name ?? 'Assessment');
  const period = cleanPeriod(session.period_label);
  const prefix = isConstructionFramework(session.framework_id) ? 'Construction_Workspace_' : 'Assessment_';
  return `${prefix}${period}_${name}.zip`;
}

export function projectPackageFileName(
  company: Pick<Company, 'name'> | null | undefined,
  projectName: string | null | undefined,
  periodLabel: string,
): string {
  const name = cleanName(projectName || company?.name || 'Project');
  return `Construction_Project_${cleanPeriod(periodLabel)}_${name}.zip`;
}
