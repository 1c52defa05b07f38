import type { Translate } from '../i18n/translate';

const labelKeys = new Map<string, string>(Object.entries({
  ZEL_VN_AUDIT: 'framework.zelVnAudit',
  ZEL_AUDIT: 'framework.zelAudit',
  LABOR_ETHIC: 'framework.laborEthic',
  CONSTRUCTION_LEGAL: 'framework.constructionLegal',
  CONSTRUCTION_SITE: 'framework.constructionSite',
}));

// A framework's display text; any other id, and none, reads as Vietnamese law.
export function frameworkLabel(id: string | null | undefined, t: Translate): string {
  return t((id != null && labelKeys.get(id)) || 'framework.vnLaw');
}
