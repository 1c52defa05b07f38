import { describe, expect, it, vi } from 'vitest';
import type { ChangelogItem, Company, Session } from '../api/records';
import type { FrameworkEntry } from '../catalog/frameworks';
import { runStartSequence, type StartSources } from './startSequence';

const company = (contact_phone: string | null) => ({ id: 'c', name: 'ABC', contact_phone }) as Company;
const session = { id: 's1' } as Session;
const framework = { id: 'ZEL_VN_AUDIT' } as FrameworkEntry;
const change = { id: 'x', pack_version: '2.0' } as ChangelogItem;

function run(sources: Partial<StartSources>) {
  const targets = { setCompany: vi.fn(), setSessions: vi.fn(), setFrameworks: vi.fn(), setShowWelcome: vi.fn() };
  const log = vi.fn();
  const tellFailure = vi.fn();
  const full: StartSources = {
    getCompany: async () => null,
    listSessions: async () => [session],
    loadUiFrameworks: async () => [framework],
    listPendingChangelog: async () => [],
    ...sources,
  };
  return runStartSequence(full, targets, tellFailure, log).then(() => ({ ...targets, log, tellFailure }));
}

describe('runStartSequence', () => {
  it.each([
    [null, null],
    [company('0901'), { name: 'ABC', phone: '0901' }],
    [company(null), { name: 'ABC', phone: '' }],
  ])('company %j becomes %j', async (stored, shown) => {
    const result = await run({ getCompany: async () => stored });
    expect(result.setCompany).toHaveBeenCalledWith(shown);
    expect(result.setSessions).toHaveBeenCalledWith([session]);
    expect(result.setFrameworks).toHaveBeenCalledWith([framework]);
    expect(result.log).not.toHaveBeenCalled();
    expect(result.tellFailure).not.toHaveBeenCalled();
  });

  it.each([
    [[change], true],
    [[], false],
  ])('a pending changelog of %j shows the welcome overlay: %s', async (pending, shown) => {
    const result = await run({ listPendingChangelog: async () => pending });
    expect(result.setShowWelcome).toHaveBeenCalledTimes(shown ? 1 : 0);
    if (shown) expect(result.setShowWelcome).toHaveBeenCalledWith(true);
  });

  it('stops at a rejected session list, keeps what came before and logs the error', async () => {
    const pending = vi.fn(async () => [change]);
    const result = await run({
      getCompany: async () => company('1'),
      listSessions: () => Promise.reject('Command cmd_list_sessions not found'),
      listPendingChangelog: pending,
    });
    expect(result.setCompany).toHaveBeenCalledWith({ name: 'ABC', phone: '1' });
    expect(result.setSessions).not.toHaveBeenCalled();
    expect(result.setFrameworks).not.toHaveBeenCalled();
    expect(pending).not.toHaveBeenCalled();
    expect(result.setShowWelcome).not.toHaveBeenCalled();
    expect(result.log).toHaveBeenCalledWith('[WorkspaceApp] Init error:', 'Command cmd_list_sessions not found');
    expect(result.tellFailure).toHaveBeenCalledWith('Command cmd_list_sessions not found');
  });

  it('stops at a failed registry load', async () => {
    const pending = vi.fn(async () => [change]);
    const result = await run({ loadUiFrameworks: () => Promise.reject(new Error('registry')), listPendingChangelog: pending });
    expect(result.setSessions).toHaveBeenCalled();
    expect(pending).not.toHaveBeenCalled();
    expect(result.log).toHaveBeenCalledTimes(1);
    expect(result.tellFailure).toHaveBeenCalledWith('registry');
  });

  it('runs the steps one after another', async () => {
    const order: string[] = [];
    const step =
      <T,>(name: string, value: T) =>
      async () => {
        order.push(`${name} start`);
        await new Promise((r) => setTimeout(r, 1));
        order.push(`${name} end`);
        return value;
      };
    await run({
      getCompany: step('company', null),
      listSessions: step('sessions', []),
      loadUiFrameworks: step('frameworks', []),
      listPendingChangelog: step('changelog', []),
    });
    expect(order).toEqual([
      'company start',
      'company end',
      'sessions start',
      'sessions end',
      'frameworks start',
      'frameworks end',
      'changelog start',
      'changelog end',
    ]);
  });
});
