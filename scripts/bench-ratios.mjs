// Prints each benchmark's mean real time and its ratio to the first one of its file (the baseline).
import { readFileSync } from 'node:fs';

const report = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const runs = report.benchmarks.filter((b) => b.run_type === 'iteration');
if (runs.length === 0) process.exit(0);
const baseline = runs[0];
for (const b of runs) {
  const ratio = b.real_time / baseline.real_time;
  console.log(`${b.name.padEnd(44)} ${b.real_time.toFixed(1).padStart(10)} ${b.time_unit}  x${ratio.toFixed(2)} of ${baseline.name}`);
}
