// Prints each benchmark's mean real time and its ratio to its baseline: the benchmark that its
// label names ("vs BM_Name"), else the first one of its file.
import { readFileSync } from 'node:fs';

const report = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const runs = report.benchmarks.filter((b) => b.run_type === 'iteration');
if (runs.length === 0) process.exit(0);
const byName = new Map(runs.map((b) => [b.name, b]));
for (const b of runs) {
  const named = /^vs (\S+)$/.exec(b.label ?? '');
  const baseline = (named && byName.get(named[1])) ?? runs[0];
  const ratio = b.real_time / baseline.real_time;
  console.log(`${b.name.padEnd(44)} ${b.real_time.toFixed(1).padStart(10)} ${b.time_unit}  x${ratio.toFixed(2)} of ${baseline.name}`);
}
