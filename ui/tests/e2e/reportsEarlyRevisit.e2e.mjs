// The reports view in Chromium through kestrova-bridge, on the core's real commands: exports
// asked for while the chosen session's charts may still be loading, after leaving the view for
// the home view and coming back each time.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/reportsEarlyRevisit.e2e.mjs
import { test } from 'node:test';
import { exportEarly, reportsSuite } from './reportsPage.mjs';

const reports = reportsSuite('kestrova-reports-revisit-e2e-');

for (const kind of ['pdf', 'zip']) {
  test(`a ${kind} export asked for as its button shows, and 0, 300 and 1,000 ms after choosing a session on a later visit is saved with its charts`, { timeout: 1_200_000 }, () =>
    exportEarly(reports, kind, 'later'),
  );
}
