import type { CommandApi } from '../../api/commandApi';

// The open construction findings of a program: its campaigns' gate counts added up.
export async function programOpenFindings(
  programId: string,
  api: Pick<CommandApi, 'listCampaigns' | 'campaignDossierGate'>,
): Promise<number> {
  const campaigns = await api.listCampaigns(programId);
  const gates = await Promise.all(campaigns.map((campaign) => api.campaignDossierGate(campaign.id)));
  return gates.reduce((sum, gate) => sum + gate.open_findings, 0);
}
