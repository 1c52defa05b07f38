// The checklist in Chromium through kestrova-bridge: the 590-item construction-site checklist
// opened to its first card, answers from the click to the reply shown with the navigator's
// progress, and the cards in the page while the 258-item category scrolls. Prints medians.
//   KESTROVA_BRIDGE=build/kestrova-bridge node ui/tests/bench/assessment.bench.mjs
import { launchBrowser, makeRoot, runCommand, shellShown, startBridge } from '../e2e/harness.mjs';

const openRuns = 5;
const answerRuns = 40;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => `${value.toFixed(1)} ms`;

// The durations of the page's requests for one command, oldest first.
function commandRequestMs(page, name) {
  return page.evaluate(
    (commandName) =>
      performance
        .getEntriesByType('resource')
        .filter((entry) => entry.name.endsWith(`/ipc/${commandName}`))
        .map((entry) => entry.duration),
    name,
  );
}

// Clicks the element and resolves with the time until the condition holds in a painted frame.
function timeUntil(page, clickSelector, conditionSource) {
  return page.evaluate(
    ([selector, source]) =>
      new Promise((resolve, reject) => {
        const condition = new Function(`return (${source})`);
        const start = performance.now();
        const timer = setTimeout(() => reject(new Error(`not shown: ${source}`)), 30_000);
        const check = () => {
          if (!condition()) return false;
          observer.disconnect();
          clearTimeout(timer);
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
          return true;
        };
        const observer = new MutationObserver(check);
        observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
        document.querySelector(selector).click();
      }),
    [clickSelector, conditionSource],
  );
}

async function openHub(page, bridge) {
  await page.goto(bridge.url);
  await shellShown(page);
  await page.keyboard.press('Control+2');
  await page.locator('.hub-session').first().waitFor();
}

const resumeButton = '.hub-session .btn-primary';
const firstCard = `document.querySelector('[data-req-idx="0"]') !== null`;

const { root, remove } = makeRoot('kestrova-assessment-bench-');
const bridge = await startBridge(root, 'bench');
const browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });
try {
  const session = await runCommand(bridge, 'cmd_create_session', {
    name: 'Hiện trường đo',
    periodLabel: '2026-01',
    frameworkId: 'CONSTRUCTION_SITE',
  });

  // The first page seeds the libraries; its time is shown apart.
  const first = await browser.newPage();
  await openHub(first, bridge);
  const seeding = await timeUntil(first, resumeButton, firstCard);
  await first.close();

  const fresh = [];
  const cached = [];
  for (let run = 0; run < openRuns; run += 1) {
    const page = await browser.newPage();
    await openHub(page, bridge);
    fresh.push(await timeUntil(page, resumeButton, firstCard));
    await page.keyboard.press('Control+2');
    await page.locator(resumeButton).waitFor();
    cached.push(await timeUntil(page, resumeButton, firstCard));
    await page.close();
  }

  const page = await browser.newPage();
  await openHub(page, bridge);
  await timeUntil(page, resumeButton, firstCard);
  await page.locator('[data-node="part:STRUCT"]').click();
  await page.locator('.checklist-toolbar__count', { hasText: '258/258' }).waitFor();
  await page.evaluate(() => performance.setResourceTimingBufferSize(10_000));
  const answers = [];
  for (let index = 0; index < answerRuns; index += 1) {
    const card = page.locator(`[data-req-idx="${index}"]`);
    await card.scrollIntoViewIfNeeded();
    await card.locator('.req-card__header').click();
    const percent = `${Math.round(((index + 1) / 258) * 100)}%`;
    answers.push(
      await timeUntil(
        page,
        `[data-req-idx="${index}"] .req-card__answer--pass`,
        `document.querySelector('[data-req-idx="${index}"]').classList.contains('status-pass') &&
         document.querySelector('[data-node="part:STRUCT"] .badge').textContent === ${JSON.stringify(percent)}`,
      ),
    );
  }

  const coreMs = (await commandRequestMs(page, 'cmd_save_response')).slice(-answerRuns);
  const frontEndMs = answers.map((total, i) => total - coreMs[i]);
  let mostCards = 0;
  const scroller = page.locator('.checklist-scroll');
  const height = await scroller.evaluate((el) => el.scrollHeight);
  for (let top = 0; top <= height; top += 400) {
    await scroller.evaluate((el, y) => el.scrollTo(0, y), top);
    await page.waitForTimeout(30);
    mostCards = Math.max(mostCards, await page.locator('[role="listitem"]').count());
  }
  const answered = (await runCommand(bridge, 'cmd_list_responses', { sessionId: session.id })).length;

  console.log(`opening the 590-item site checklist to its first card: first page with library seeding ${ms(seeding)}`);
  console.log(`  new page (catalog read and shaped): median ${ms(median(fresh))} of ${openRuns} (${fresh.map(ms).join(', ')})`);
  console.log(`  again in the same page: median ${ms(median(cached))} of ${openRuns} (${cached.map(ms).join(', ')}); target 300 ms`);
  console.log(`answering an item, click to status and navigator shown: median ${ms(median(answers))} of ${answers.length}, slowest ${ms(Math.max(...answers))}; target 25 ms`);
  console.log(`  of which the save command's reply: median ${ms(median(coreMs))}; the page's own work: median ${ms(median(frontEndMs))}`);
  console.log(`scrolling the 258-item category: at most ${mostCards} cards in the page (${answered} answers stored)`);
} finally {
  await browser.close();
  await bridge.stop();
  remove();
}
