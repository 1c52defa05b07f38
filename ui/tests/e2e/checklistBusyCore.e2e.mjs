// The checklist and its context panel in Chromium through kestrova-bridge on the shipped ZEL VN
// catalog, each command held on its way to the core as on a slow disk: a note and answers left for
// another view before the page closes keep the note and the last answers, an answer clicked back
// to the stored one included; a session continued or opened again takes no input before its own
// answers have loaded; a note erased while its text is being stored stays erased.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/checklistBusyCore.e2e.mjs
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startBusyCore, storedOnceSettled } from './busyCore.mjs';
import * as checklist from './checklistPage.mjs';
import { answer, assertStored, card, contextTab, message, notesField, openSession, panel, sidebarButton } from './checklistPage.mjs';
import { eventually, launchBrowser, makeRoot, runCommand, startBridge } from './harness.mjs';

const { root, remove } = makeRoot('kestrova-busy-checklist-e2e-');
let bridge;
let browser;

before(async () => {
  bridge = await startBridge(root, 'busy');
  browser = await launchBrowser(root, { viewport: { width: 1400, height: 900 } });
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

const command = (name, args) => runCommand(bridge, name, args);
const newSessionPage = (name, address) => checklist.newSessionPage(bridge, browser, name, address);
const failingItemWithTab = (page, session, tab) => checklist.failingItemWithTab(bridge, page, session, tab);

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Each command held 200 to 500 ms after the one before was answered, as on a slow disk.
const slowDisk = [500, 450, 350, 500, 200];
const typedNote = 'Lối thoát hiểm bị chắn';

// A busy core in front of the bridge (passing commands on at once until held), and a new
// session's checklist shown through it.
async function busySessionPage(t, name) {
  const core = await startBusyCore(bridge);
  t.after(() => core.stop());
  return { core, ...(await newSessionPage(name, core.url)) };
}

// The answer clicked on the first item, then the note on screen saved with it.
async function saveNoteWith(page, value) {
  await answer(page, 1, value);
  await panel(page).getByRole('button', { name: 'Lưu phát hiện' }).click();
  await message(page).filter({ hasText: 'Đã lưu ghi chú phát hiện' }).waitFor();
}

// The first item answered `value` with `note` saved, its finding tab open; answers its key.
async function firstItemNoted(page, session, value, note) {
  await contextTab(page, 1, 'Phát hiện');
  await notesField(page).fill(note);
  await saveNoteWith(page, value);
  const [{ stable_key: key }] = await command('cmd_list_responses', { sessionId: session.id });
  return key;
}

// Types at the end of the notes as a person does: into the field once it takes input.
async function appendToNotes(page, text) {
  await notesField(page).click({ timeout: 300_000 });
  await notesField(page).press('End');
  await notesField(page).pressSequentially(text);
}

// The item with the note last, so that its save waits behind the others'.
const fourItems = [[2, 'fail'], [3, 'partial'], [4, 'n_a'], [1, 'pass']];

// A note typed on item `noteOn` (and saved with its answer `stored` if given), answers clicked on
// items ([index, answer], `apart` ms between clicks) while the core is busy, then another view, and
// the checklist again if `back`; the page is closed `closeAfter` ms later (null: once the checklist
// shows the last answers and the note). With `leftSaveLost`, the view is left once the answers are
// stored, and the note's save sent as the checklist is left is lost with the page, as a request the
// browser had not sent yet. The note and the last answer of each item are stored.
for (const { what, noteOn = 1, stored, clicks, apart, leftSaveLost = false, leave, back = false, closeAfter } of [
  { what: 'answers on four items', clicks: fourItems, apart: [25, 45, 35], leave: 'Trang chủ', closeAfter: 0 },
  { what: 'answers on four items', clicks: fourItems, apart: [25, 45, 35], leave: 'Trang chủ', closeAfter: 1000 },
  { what: '"Đạt" then "Không đạt" on one item', clicks: [[1, 'pass'], [1, 'fail']], apart: [30], leave: 'Trang chủ', closeAfter: 0 },
  { what: '"Đạt" then back to "Không đạt" on one item', stored: 'fail', clicks: [[1, 'pass'], [1, 'fail']], apart: [30], leave: 'Trang chủ', closeAfter: 0 },
  { what: 'answers on four items', clicks: fourItems, apart: [45, 25, 35], leave: 'Cài đặt', closeAfter: 400 },
  { what: 'answers on four items', clicks: fourItems, apart: [25, 45, 35], leave: 'Trang chủ', back: true, closeAfter: 0 },
  { what: 'answers on four items', clicks: fourItems, apart: [25, 45, 35], leave: 'Trang chủ', back: true, closeAfter: null },
  { what: 'answers on four items', noteOn: 2, clicks: [[1, 'fail'], [3, 'partial'], [4, 'n_a'], [2, 'partial']], apart: [25, 45, 35], leftSaveLost: true, leave: 'Trang chủ', closeAfter: 0 },
]) {
  const left = `${leftSaveLost ? 'once stored ' : ''}${back ? `"${leave}", the checklist again` : `"${leave}"`}`;
  const then = closeAfter === null ? 'the page closed once they show' : `the page closed ${closeAfter} ms later`;
  const noted = `${stored === undefined ? 'a note' : 'a note stored with the answer'}${noteOn === 1 ? '' : ` on item ${noteOn}`}`;
  test(`${noted} and ${what}, ${left} and ${then} while the core is busy keep the note and the last answers`, { timeout: 600_000 }, async (t) => {
    const name = `Rời danh mục: ${what}, ghi chú mục ${noteOn}, ${left}, ${closeAfter ?? 'xem lại'}`;
    const { core, session, page, errors } = await busySessionPage(t, name);
    const items = [...new Set(clicks.map(([index]) => index))];
    for (const index of items.filter((index) => index !== noteOn)) await card(page, index).locator('.req-card__header').click();
    await contextTab(page, noteOn, 'Phát hiện');
    await notesField(page).fill(typedNote);
    if (stored !== undefined) await saveNoteWith(page, stored);

    core.hold(slowDisk);
    await page.evaluate(
      async ([answers, gaps]) => {
        for (const [n, [index, value]] of answers.entries()) {
          if (n > 0) await new Promise((resolve) => setTimeout(resolve, gaps[n - 1]));
          document.querySelector(`[data-req-idx="${index}"] .req-card__answer--${value}`).click();
        }
      },
      [clicks, apart],
    );
    const last = new Map(clicks.map(([index, value]) => [index, value.toUpperCase()]));
    const showLast = () =>
      eventually(async () => {
        for (const [index, value] of last) assert.ok(await card(page, index).evaluate((el, v) => el.classList.contains(`status-${v}`), value.toLowerCase()));
      });
    if (leftSaveLost) await showLast();
    const leftSave = leftSaveLost && core.loseNext('cmd_save_response');
    await sidebarButton(page, leave).click();
    if (leftSave) await leftSave;
    if (back) await openSession(page, name);
    if (closeAfter === null) {
      await showLast();
      await contextTab(page, noteOn, 'Phát hiện');
      await eventually(async () => assert.equal(await panel(page).locator('textarea').inputValue(), typedNote));
    }
    if (closeAfter > 0) await pause(closeAfter);
    await page.close({ runBeforeUnload: true });
    const byAnswer = (a, b) => a[0].localeCompare(b[0]);
    const expected = [...last].map(([index, value]) => [value, index === noteOn ? typedNote : null]).sort(byAnswer);
    await storedOnceSettled(core, async () => {
      const rows = await command('cmd_list_responses', { sessionId: session.id });
      assert.deepEqual(rows.map((row) => [row.response, row.notes]).sort(byAnswer), expected);
    });
    assert.deepEqual(errors, []);
  });
}

test('a session continued from the home view while another\'s saves run shows only its own note, and a note typed then is its own', { timeout: 600_000 }, async (t) => {
  const other = await command('cmd_create_session', { name: 'Tiếp tục phiên khác: B', periodLabel: '2026-12', frameworkId: 'ZEL_VN_AUDIT' });
  const { core, session, page, errors } = await busySessionPage(t, 'Tiếp tục phiên khác: A');
  await card(page, 2).locator('.req-card__header').click();
  const key = await firstItemNoted(page, session, 'FAIL', 'Ghi chú của A');

  core.hold(slowDisk);
  await card(page, 2).locator('.req-card__answer--pass').click();
  await sidebarButton(page, 'Trang chủ').click();
  await page.locator('.home-session-row', { hasText: other.name }).getByRole('button', { name: 'Tiếp tục' }).click();
  await appendToNotes(page, ' b0');
  await sidebarButton(page, 'Trang chủ').click();
  await storedOnceSettled(core, async () => {
    await assertStored(bridge, other, key, [null, 'b0']);
    await assertStored(bridge, session, key, ['FAIL', 'Ghi chú của A']);
  });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a note appended before the answers of a session opened again have loaded keeps the stored note', { timeout: 600_000 }, async (t) => {
  const name = 'Nối ghi chú khi mở lại';
  const { core, session, page, errors } = await busySessionPage(t, name);
  const key = await firstItemNoted(page, session, 'PASS', 'Giữ lại');
  await sidebarButton(page, 'Trang chủ').click();

  core.hold(slowDisk);
  await openSession(page, name, { shown: false });
  await appendToNotes(page, ' thêm');
  await sidebarButton(page, 'Trang chủ').click();
  await storedOnceSettled(core, () => assertStored(bridge, session, key, ['PASS', 'Giữ lại thêm']));
  assert.deepEqual(errors, []);
  await page.close();
});

test('a note erased while its text is being stored stays erased, on screen and once the page closes', { timeout: 600_000 }, async (t) => {
  const { core, session, page, errors } = await busySessionPage(t, 'Xóa ghi chú khi đang lưu');
  const key = await failingItemWithTab(page, session, 'Phát hiện');
  await notesField(page).fill(typedNote);

  core.hold(slowDisk);
  const saving = page.waitForRequest((request) => request.url().endsWith('/ipc/cmd_save_response'));
  await panel(page).getByRole('button', { name: 'Lưu phát hiện' }).click();
  await saving;
  await notesField(page).fill('');
  await message(page).filter({ hasText: 'Đã lưu ghi chú phát hiện' }).waitFor();
  assert.equal(await notesField(page).inputValue(), '');
  await page.close({ runBeforeUnload: true });
  await storedOnceSettled(core, () => assertStored(bridge, session, key, ['FAIL', null]));
  assert.deepEqual(errors, []);
});
