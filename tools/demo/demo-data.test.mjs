// The demo documents and files the core carries are what the generator makes from the
// shipped catalogs today. Run with `node --test tools/demo/`.
import test from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { rel } from '../catalog/lib.mjs';
import { build } from './build-demo-data.mjs';
import { demoDocuments } from './demoProfiles.mjs';

test('the generated sources are current', () => {
  for (const [path, text] of Object.entries(build())) {
    assert.ok(existsSync(path), `${rel(path)} is missing`);
    assert.equal(readFileSync(path, 'utf8'), text, `${rel(path)} is stale: run tools/demo/build-demo-data.mjs`);
  }
});

test('the follow-up turns the site inspection around key by key', () => {
  const [legal, site, followUp] = demoDocuments().construction.bundles[0].assessments.map((a) => a.responses);
  assert.equal(legal.length, 486);
  assert.deepEqual(
    followUp.map((a) => a.stable_key),
    site.map((a) => a.stable_key),
  );
  const turns = {};
  site.forEach((answer, i) => {
    const turn = `${answer.response}>${followUp[i].response}`;
    turns[turn] = (turns[turn] ?? 0) + 1;
  });
  assert.deepEqual(turns, {
    'FAIL>PASS': 22,
    'PASS>PASS': 520,
    'PARTIAL>FAIL': 8,
    'PARTIAL>PASS': 4,
    'N_A>PARTIAL': 5,
    'N_A>N_A': 31,
  });
});
