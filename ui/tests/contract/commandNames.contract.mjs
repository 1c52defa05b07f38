// The commands the front end names against those the core serves. The core's names come from
// the built table (kestrova-command-names, its path in KESTROVA_COMMAND_NAMES); the front end's
// from every invoke call in the modules commandApi.ts is built from.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const uiRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const ts = createRequire(resolve(uiRoot, 'package.json'))('typescript');

// Commands that never get a commandApi method.
const withoutMethod = ['cmd_list_feedback_attachments', 'cmd_reseed_official_library'];

// Named by commandApi, not served by the core yet. Remove a command here once the core serves it.
const notYetServed = [
];

function coreNames() {
  const program = process.env.KESTROVA_COMMAND_NAMES;
  assert.ok(program, 'KESTROVA_COMMAND_NAMES must name the kestrova-command-names program');
  return execFileSync(program, { encoding: 'utf8' }).split('\n').filter((line) => line !== '');
}

function resolveModule(from, specifier) {
  const base = resolve(dirname(from), specifier);
  const found = [`${base}.ts`, `${base}.tsx`, `${base}/index.ts`].find((path) => existsSync(path));
  assert.ok(found, `${from}: cannot find ${specifier}`);
  return found;
}

// The first argument of every invoke call in the module and the modules it imports for their values;
// an argument other than a plain text is a failure, since its command could not be checked.
function apiNames(entry) {
  const names = [];
  const seen = new Set();
  const pending = [entry];
  while (pending.length > 0) {
    const file = pending.pop();
    if (seen.has(file)) continue;
    seen.add(file);
    const source = ts.createSourceFile(file, readFileSync(file, 'utf8'), ts.ScriptTarget.Latest, true);
    const visit = (node) => {
      if (ts.isImportDeclaration(node) && !node.importClause?.isTypeOnly && node.moduleSpecifier.text.startsWith('.')) {
        pending.push(resolveModule(file, node.moduleSpecifier.text));
      }
      if (ts.isCallExpression(node) && ts.isIdentifier(node.expression) && node.expression.text === 'invoke') {
        const [name] = node.arguments;
        const where = `${file}:${source.getLineAndCharacterOfPosition(node.getStart()).line + 1}`;
        assert.ok(name && ts.isStringLiteralLike(name), `${where}: invoke takes a command name written out`);
        names.push(name.text);
      }
      ts.forEachChild(node, visit);
    };
    visit(source);
  }
  return names;
}

const core = new Set(coreNames());
const api = new Set(apiNames(resolve(uiRoot, 'api/commandApi.ts')));

test('every command commandApi names is served by the core or listed as not yet served', () => {
  const unlisted = [...api].filter((name) => !core.has(name) && !notYetServed.includes(name));
  assert.deepEqual(unlisted, [], 'commandApi names commands the core does not serve');
});

test('every command listed as not yet served is named by commandApi and not served by the core', () => {
  assert.deepEqual(
    notYetServed.filter((name) => core.has(name)),
    [],
    'served by the core now: remove them from notYetServed',
  );
  assert.deepEqual(notYetServed.filter((name) => !api.has(name)), [], 'not named by commandApi: remove them from notYetServed');
  assert.equal(new Set(notYetServed).size, notYetServed.length, 'notYetServed lists a command twice');
});

test('every command the core serves has a method in commandApi, but for the two without one', () => {
  const lacking = [...core].filter((name) => !api.has(name) && !withoutMethod.includes(name));
  assert.deepEqual(lacking, [], 'the core serves commands commandApi lacks');
  assert.deepEqual(
    withoutMethod.filter((name) => api.has(name)),
    [],
    'commandApi has a method for a command that is reached without one',
  );
});
