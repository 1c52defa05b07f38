// Starts kestrova-bridge with a home folder of its own and opens Chromium on it.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const bridgeProgram =
  process.env.KESTROVA_BRIDGE ?? new URL('../../../build/kestrova-bridge', import.meta.url).pathname;

export const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Give-up limits of the waits for a state, for a machine loaded several times over: a wait ends
// as soon as its state comes, so a long limit costs nothing.
// The bridge's address and the page's first render.
export const startTimeoutMs = 120_000;
// Every other wait for what the page shows: Playwright's actions and waits, and `eventually`.
export const stateTimeoutMs = 120_000;
// Chromium starting.
const launchTimeoutMs = 180_000;

// The page is live once its first render has run: the page header exists from the start in the
// static frame, but the root carries the theme only once the shell is mounted.
const pageReady = 'html[data-theme] .page-header__title';

// Resolves once the page (opened or reloaded) has had its first render.
export function shellShown(page) {
  return page.locator(pageReady).waitFor({ timeout: startTimeoutMs });
}

export function makeRoot(prefix) {
  const root = mkdtempSync(join(tmpdir(), prefix));
  return { root, remove: () => rmSync(root, { recursive: true, force: true }) };
}

// Resolves once the bridge printed its address on its first line.
export function startBridge(root, name, extraArgs = []) {
  const home = join(root, name);
  mkdirSync(home);
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_CACHE_HOME: join(home, 'cache'),
  };
  const child = spawn(bridgeProgram, ['--port', '0', ...extraArgs], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the bridge printed no address')), startTimeoutMs);
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const lines = out.split('\n');
      if (lines.length < 2) return;
      clearTimeout(timer);
      const url = new URL(lines[0]);
      const stop = () => {
        child.kill('SIGTERM');
        return exited;
      };
      resolve({ child, exited, stop, home, env, url: url.href, origin: url.origin, token: url.searchParams.get('token') });
    });
    child.once('exit', () => reject(new Error('the bridge ended before it printed its address')));
  });
}

export async function launchBrowser(root, options = {}) {
  const context = await chromium.launchPersistentContext(join(root, 'profile'), {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    timeout: launchTimeoutMs,
    ...options,
  });
  context.setDefaultTimeout(stateTimeoutMs);
  return context;
}

// Runs `check` (reads of the page or of the test's own records, with their assertions) until it
// passes, as a person waits for what they look at to settle: a check passes unless it throws or
// gives false. Once `timeoutMs` is over, the last failure is thrown.
export async function eventually(check, timeoutMs = stateTimeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    let failure;
    try {
      if ((await check()) !== false) return;
      failure = new Error('condition not met in time');
    } catch (error) {
      failure = error;
    }
    if (Date.now() > deadline) throw failure;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Resolves once the page has had the answer to the question it asked (confirm or alert), so that
// a check after it looks at what the answer led to.
export function dialogAnswered(page) {
  return page.waitForResponse((response) => decodeURIComponent(response.url()).endsWith('/ipc/plugin:dialog|message'));
}

// The answers the bridge's dialogs give next, in order (paths, null, true or false).
export async function queueDialogAnswers(bridge, answers) {
  const response = await fetch(`${bridge.origin}/__kestrova__/dialog-answers`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${bridge.token}`, 'Content-Type': 'application/json' },
    body: JSON.stringify(answers),
  });
  if (response.status !== 200) throw new Error(`dialog answers refused: ${response.status}`);
}

// Bridges on data folders of their own under `root`, all stopped at once at the end.
export function bridgePool(root) {
  const started = [];
  return {
    async start(name) {
      const bridge = await startBridge(root, name);
      started.push(bridge);
      return bridge;
    },
    async stopAll() {
      for (const bridge of started) await bridge.stop();
    },
  };
}

// One command through the bridge: {ok: true, value} or {ok: false, error} with the core's refusal.
export async function callCommand(bridge, name, args = {}) {
  const response = await fetch(`${bridge.origin}/ipc/${name}`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${bridge.token}`, 'Content-Type': 'application/json' },
    body: JSON.stringify(args),
  });
  const reply = await response.json();
  return response.status === 200 ? { ok: true, value: reply } : { ok: false, error: reply };
}

// One command through the bridge; its reply, or a thrown error with the core's refusal.
export async function runCommand(bridge, name, args = {}) {
  const { ok, value, error } = await callCommand(bridge, name, args);
  if (!ok) throw new Error(`${name}: ${error}`);
  return value;
}

// One command through the page's own invoke, as the front end sends it: {ok, value} or {ok: false, error}.
export function invokeInPage(page, name, args) {
  return page.evaluate(
    ([n, a]) =>
      window.__KESTROVA_INVOKE__(n, a).then(
        (value) => ({ ok: true, value }),
        (error) => ({ ok: false, error }),
      ),
    [name, args],
  );
}
