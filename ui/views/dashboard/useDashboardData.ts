import { useEffect, useState } from 'react';
import { commandApi } from '../../api/commandApi';
import type { Program, SessionTrendPoint } from '../../api/records';
import { programOpenFindings } from './programFindings';

// Trend points, then programs, once per opening; a failure keeps the lists as they were.
// Then the open findings of each program on a timeline.
export function useDashboardData() {
  const [points, setPoints] = useState<SessionTrendPoint[]>([]);
  const [programs, setPrograms] = useState<Program[]>([]);
  const [programFindings, setProgramFindings] = useState<Record<string, number | undefined>>({});
  useEffect(() => {
    let current = true;
    void (async () => {
      try {
        const trend = await commandApi.listSessionTrends(100);
        if (!current) return;
        setPoints(trend);
        const listed = await commandApi.listPrograms();
        if (!current) return;
        setPrograms(listed);
        const onTimeline = listed.filter((program) => program.current_stage);
        const counts = await Promise.all(
          onTimeline.map((program) => programOpenFindings(program.id, commandApi).catch(() => undefined)),
        );
        if (current) setProgramFindings(Object.fromEntries(onTimeline.map((program, i) => [program.id, counts[i]])));
      } catch {
        // The figures stay as they were.
      }
    })();
    return () => {
      current = false;
    };
  }, []);
  return { points, programs, programFindings };
}
