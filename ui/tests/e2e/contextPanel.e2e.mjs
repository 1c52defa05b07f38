// The checklist's context panel in Chromium through kestrova-bridge on the shipped ZEL VN
// catalog and legal register: the legal cards and their drawer, finding notes and an action
// plan saved on a failing answer (and a refused save), then the closed session read-only;
// typed text stored when the user leaves the item, the view or switches the language, or
// reloads the page; an answer clicked while typed text is being stored keeps both; an answer
// click sends its save alone; a note typed around an answer save that fails is kept as the page
// closes or reloads; a note typed or saved, answers and a reload keep the last answer and the note
// while the core is busy. Other views and the page closed while the core is busy:
// checklistBusyCore.e2e.mjs.
//   KESTROVA_BRIDGE=build/kestrova-bridge node --test ui/tests/e2e/contextPanel.e2e.mjs
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { startBusyCore, storedOnceSettled } from './busyCore.mjs';
import * as checklist from './checklistPage.mjs';
import { answer, card, contextTab, message, notesField, openSession, panel, sidebarButton } from './checklistPage.mjs';
import { eventually, launchBrowser, makeRoot, runCommand, shellShown, startBridge } from './harness.mjs';

const artifacts = new URL('../../../test-artifacts/', import.meta.url).pathname;
const { root, remove } = makeRoot('kestrova-context-e2e-');
let bridge;
let browser;

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  bridge = await startBridge(root, 'context');
  browser = await launchBrowser(root, { viewport: { width: 1400, height: 900 } });
});

after(async () => {
  await browser?.close();
  await bridge?.stop();
  remove();
});

const command = (name, args) => runCommand(bridge, name, args);

const newSessionPage = (name) => checklist.newSessionPage(bridge, browser, name);
const rowOf = (session, key) => checklist.rowOf(bridge, session, key);
const failingItemWithTab = (page, session, tab) => checklist.failingItemWithTab(bridge, page, session, tab);

test('legal basis, finding notes and an action plan; read-only once closed', { timeout: 600_000 }, async () => {
  const name = 'Kiểm tra ngữ cảnh';
  const { session, page, errors } = await newSessionPage(name);

  // The second item cites a decree and a law, both in force in the shipped register. Until the
  // register has loaded, the cards are built from the references alone.
  await contextTab(page, 1, 'Tài liệu');
  const cards = panel(page).locator('.legal-basis-card');
  await eventually(async () => {
    assert.deepEqual(await cards.locator('.legal-basis-card__code').allTextContents(), ['39/2016/NĐ-CP', '84/2015/QH13']);
    assert.deepEqual(await cards.locator('.legal-basis-card__kind').allTextContents(), ['Nghị định', 'Luật']);
    assert.deepEqual(await cards.locator('.legal-basis-card__pill').allTextContents(), ['Hướng dẫn thi hành', 'Có hiệu lực']);
  });

  await page.screenshot({ path: `${artifacts}context-legal-cards.png` });

  // The decree's drawer by the keyboard; closed by its button, the law's by the overlay.
  await cards.nth(0).focus();
  await page.keyboard.press('Enter');
  const drawer = page.locator('.legal-drawer');
  await drawer.waitFor();
  assert.equal(await drawer.locator('.legal-drawer__status').textContent(), '🟢 Có hiệu lực');
  assert.equal(await drawer.locator('.legal-drawer__title').textContent(), 'Quy định chi tiết thi hành một số điều của Luật An toàn, vệ sinh lao động');
  assert.equal(await drawer.locator('.legal-drawer__applies').count(), 3);
  assert.ok((await drawer.locator('dt').allTextContents()).includes('Cơ quan ban hành'));
  await page.screenshot({ path: `${artifacts}context-legal-drawer.png` });
  await drawer.getByRole('button', { name: 'Đóng' }).click();
  await drawer.waitFor({ state: 'detached' });
  await cards.nth(1).click();
  await drawer.locator('.legal-drawer__code', { hasText: '84/2015/QH13' }).waitFor();
  await page.mouse.click(40, 450);
  await drawer.waitFor({ state: 'detached' });

  // A passing answer has no action plan to write; a plan stored meanwhile shows once it fails.
  await answer(page, 1, 'PASS');
  const [row] = await command('cmd_list_responses', { sessionId: session.id });
  const key = row.stable_key;
  await contextTab(page, 1, 'Khắc phục');
  await panel(page).getByText('Chọn Kết quả «Không đạt» hoặc «Một phần» để ghi kế hoạch khắc phục.').waitFor();
  await command('cmd_save_action_plan', { sessionId: session.id, stableKey: key, assignee: 'Tổ bảo trì', dueDate: null, priority: 'LOW', actionNotes: null });
  await answer(page, 1, 'FAIL');
  const assignee = panel(page).getByPlaceholder('Họ tên / bộ phận');
  await eventually(async () => {
    assert.equal(await assignee.inputValue(), 'Tổ bảo trì');
    assert.equal(await panel(page).locator('select').inputValue(), 'LOW');
  });

  // The finding notes keep the answer.
  await panel(page).getByRole('tab', { name: /Phát hiện/ }).click();
  await panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...').fill('  Chưa nộp báo cáo 6 tháng  ');
  await panel(page).getByRole('button', { name: 'Lưu phát hiện' }).click();
  await message(page).filter({ hasText: 'Đã lưu ghi chú phát hiện' }).waitFor();
  let saved = (await command('cmd_list_responses', { sessionId: session.id })).find((r) => r.stable_key === key);
  assert.deepEqual([saved.response, saved.notes], ['FAIL', 'Chưa nộp báo cáo 6 tháng']);
  await card(page, 1).locator('.req-card__context-btn.marked', { hasText: 'Phát hiện' }).waitFor();

  // A refused save keeps the typed text; the next one goes through. The refusal is injected:
  // the core's reply to that one save is replaced, the command itself answers the next.
  await panel(page).getByRole('tab', { name: /Khắc phục/ }).click();
  await panel(page).getByPlaceholder('Mô tả hành động khắc phục...').fill('Lập và nộp báo cáo');
  await assignee.fill('  Phòng HSE ');
  await panel(page).locator('input[type="date"]').fill('2027-01-10');
  await panel(page).locator('select').selectOption('CRITICAL');
  await page.route('**/ipc/cmd_save_action_plan', (route) => route.fulfill({ status: 400, json: 'Lỗi ghi giả lập.' }));
  await panel(page).getByRole('button', { name: 'Lưu kế hoạch khắc phục' }).click();
  await message(page).filter({ hasText: 'Lưu thất bại' }).waitFor();
  assert.equal(await assignee.inputValue(), '  Phòng HSE ');
  await page.unroute('**/ipc/cmd_save_action_plan');
  await panel(page).getByRole('button', { name: 'Lưu kế hoạch khắc phục' }).click();
  await message(page).filter({ hasText: 'Đã lưu kế hoạch khắc phục' }).waitFor();
  saved = (await command('cmd_list_responses', { sessionId: session.id })).find((r) => r.stable_key === key);
  assert.deepEqual(
    [saved.response, saved.notes, saved.action_assignee, saved.action_due_date, saved.action_priority, saved.action_notes],
    ['FAIL', 'Chưa nộp báo cáo 6 tháng', 'Phòng HSE', '2027-01-10', 'CRITICAL', 'Lập và nộp báo cáo'],
  );
  await eventually(async () => assert.equal(await assignee.inputValue(), 'Phòng HSE'));

  // Closed: every field read-only, no save button.
  await command('cmd_update_session_lifecycle', { sessionId: session.id, lifecycleStatus: 'COMPLETED' });
  await page.reload();
  await shellShown(page);
  await openSession(page, name, { closed: true });
  await contextTab(page, 1, 'Phát hiện');
  const notes = panel(page).locator('textarea');
  await eventually(async () => {
    assert.equal(await notes.inputValue(), 'Chưa nộp báo cáo 6 tháng');
    assert.ok(await notes.isDisabled());
  });
  await panel(page).getByText('Phiên đã đóng — chỉ xem').waitFor();
  assert.equal(await panel(page).getByRole('button', { name: 'Lưu phát hiện' }).count(), 0);
  await panel(page).getByRole('tab', { name: /Khắc phục/ }).click();
  const fields = panel(page).locator('textarea, input, select');
  await eventually(async () => {
    assert.equal(await fields.count(), 4);
    for (const field of await fields.all()) assert.ok(await field.isDisabled());
  });
  assert.equal(await panel(page).getByRole('button', { name: 'Lưu kế hoạch khắc phục' }).count(), 0);
  await page.screenshot({ path: `${artifacts}context-closed.png` });
  assert.deepEqual(errors, []);
  await page.close();
});

test('typed notes and plans are stored when the user leaves; a refused one comes back on screen', { timeout: 600_000 }, async () => {
  const name = 'Ghi chú chưa lưu';
  const { session, page, errors } = await newSessionPage(name);

  await contextTab(page, 1, 'Phát hiện');
  await answer(page, 1, 'FAIL');
  const [{ stable_key: key }] = await command('cmd_list_responses', { sessionId: session.id });
  const stored = async () => (await command('cmd_list_responses', { sessionId: session.id })).find((r) => r.stable_key === key);
  const notes = panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...');
  const title = panel(page).locator('.context-panel__title');
  const firstTitle = await title.textContent();

  // Finding notes, then the home view: stored with the answer kept, and shown on return.
  await notes.fill('Lối thoát hiểm bị chắn');
  await sidebarButton(page, 'Trang chủ').click();
  await eventually(async () => assert.deepEqual([(await stored()).response, (await stored()).notes], ['FAIL', 'Lối thoát hiểm bị chắn']));
  await openSession(page, name);
  await eventually(async () => assert.equal(await notes.inputValue(), 'Lối thoát hiểm bị chắn'));

  // The action plan, then the home view.
  await panel(page).getByRole('tab', { name: /Khắc phục/ }).click();
  await panel(page).getByPlaceholder('Mô tả hành động khắc phục...').fill('Dọn lối thoát hiểm');
  await panel(page).getByPlaceholder('Họ tên / bộ phận').fill('Tổ kho');
  const priority = await panel(page).locator('select').inputValue();
  await sidebarButton(page, 'Trang chủ').click();
  await eventually(async () => {
    const row = await stored();
    assert.deepEqual(
      [row.response, row.notes, row.action_notes, row.action_assignee, row.action_priority],
      ['FAIL', 'Lối thoát hiểm bị chắn', 'Dọn lối thoát hiểm', 'Tổ kho', priority],
    );
  });
  await openSession(page, name);
  await eventually(async () => assert.equal(await panel(page).getByPlaceholder('Họ tên / bộ phận').inputValue(), 'Tổ kho'));

  // Another item: the notes are stored and shown again when the first item is back.
  await panel(page).getByRole('tab', { name: /Phát hiện/ }).click();
  await notes.fill('Thiếu biển báo lối thoát');
  await card(page, 2).locator('.req-card__header').click();
  await eventually(async () => assert.notEqual(await title.textContent(), firstTitle));
  await eventually(async () => assert.equal((await stored()).notes, 'Thiếu biển báo lối thoát'));
  await card(page, 1).locator('.req-card__header').click();
  await title.filter({ hasText: firstTitle }).waitFor();
  assert.equal(await notes.inputValue(), 'Thiếu biển báo lối thoát');

  // Switching the language on the way: stored, and shown in English.
  await notes.fill('Chưa có sổ theo dõi');
  await sidebarButton(page, 'Cài đặt').click();
  await page.getByRole('button', { name: 'Ngôn ngữ', exact: true }).click();
  await page.getByRole('button', { name: 'English', exact: true }).click();
  await eventually(async () => assert.equal((await stored()).notes, 'Chưa có sổ theo dõi'));
  await openSession(page, name, { english: true });
  await eventually(async () => assert.equal(await notes.inputValue(), 'Chưa có sổ theo dõi'));
  await sidebarButton(page, 'Settings').click();
  await page.getByRole('button', { name: 'Language', exact: true }).click();
  await page.getByRole('button', { name: 'Tiếng Việt', exact: true }).click();
  await openSession(page, name);

  // A refused save brings the checklist back with the text and the failure; the next leave stores it.
  // The refusal is injected: the core's reply to the saves is replaced until the route goes.
  await panel(page).getByRole('tab', { name: /Phát hiện/ }).click();
  await page.route('**/ipc/cmd_save_response', (route) => route.fulfill({ status: 400, json: 'Lỗi ghi giả lập.' }));
  await notes.fill('Bình chữa cháy hết hạn');
  await sidebarButton(page, 'Trang chủ').click();
  await message(page).filter({ hasText: 'Lưu thất bại' }).waitFor();
  await title.filter({ hasText: firstTitle }).waitFor();
  assert.equal(await notes.inputValue(), 'Bình chữa cháy hết hạn');
  assert.equal((await stored()).notes, 'Chưa có sổ theo dõi');
  await page.screenshot({ path: `${artifacts}context-refused-on-leaving.png` });
  await page.unroute('**/ipc/cmd_save_response');
  await sidebarButton(page, 'Trang chủ').click();
  await eventually(async () => assert.deepEqual([(await stored()).response, (await stored()).notes], ['FAIL', 'Bình chữa cháy hết hạn']));
  assert.equal(await panel(page).count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

// The answer save that fails: refused by the core (injected: the reply to that one save is
// replaced, at once or once the note is typed), which stores nothing; or stored by the core with
// its reply lost on the way back (the connection dropped in front of the bridge).
const refuseSave = (page, until = Promise.resolve()) =>
  page.route('**/ipc/cmd_save_response', async (route) => (await until, route.fulfill({ status: 400, json: 'Lỗi ghi giả lập.' })), { times: 1 });

// Item 1 holds FAIL with the note "Ghi chú cũ"; "Đạt" is clicked on it and its save fails, with
// "n2" typed into its note around it, the item never left; then the page closes or reloads at
// once. The note typed goes with the answer the card shows; after a reply lost, the answer the
// core stored stays, with either note.
for (const { what, failure, typed, expected } of [
  { what: 'refused, then "n2" typed', failure: 'refused', typed: 'after', expected: [['FAIL', 'n2']] },
  { what: '"n2" typed, then refused', failure: 'refused', typed: 'before', expected: [['FAIL', 'n2']] },
  { what: 'refused as "n2" is typed while it is on its way', failure: 'refused', typed: 'on its way', expected: [['FAIL', 'n2']] },
  { what: 'stored with its reply lost, then "n2" typed', failure: 'reply lost', typed: 'after', expected: [['PASS', 'Ghi chú cũ'], ['PASS', 'n2']] },
]) {
  for (const going of ['close', 'reload']) {
    test(`an answer save ${what}, then the page's ${going}, keeps the last input the core can take`, { timeout: 600_000 }, async (t) => {
      const core = await startBusyCore(bridge);
      t.after(() => core.stop());
      const { session, page, errors } = await checklist.newSessionPage(bridge, browser, `Lưu thất bại: ${what}, ${going}`, core.url);
      const key = await failingItemWithTab(page, session, 'Phát hiện');
      await notesField(page).fill('Ghi chú cũ');
      await panel(page).getByRole('button', { name: 'Lưu phát hiện' }).click();
      await message(page).filter({ hasText: 'Đã lưu ghi chú phát hiện' }).waitFor();

      let noteTyped = () => undefined;
      if (failure === 'reply lost') core.loseReplies('cmd_save_response');
      else await refuseSave(page, typed === 'on its way' ? new Promise((resolve) => (noteTyped = resolve)) : undefined);
      if (typed === 'before') await notesField(page).fill('n2');
      const failed = page.waitForEvent('console', (entry) => entry.text().startsWith('[AssessmentWorkspace] Save response failed:'));
      const sent = page.waitForRequest((request) => request.url().endsWith('/ipc/cmd_save_response'));
      await card(page, 1).locator('.req-card__answer--pass').click();
      await sent;
      if (typed === 'on its way') {
        await notesField(page).fill('n2');
        noteTyped();
      }
      await failed;
      assert.ok(await card(page, 1).evaluate((el) => el.classList.contains('status-fail')));
      if (typed === 'after') await notesField(page).fill('n2');
      assert.deepEqual(errors, []);

      // The saves sent as the page goes show in its context before the page is closed.
      const sentAsGoing = [];
      page.context().on('request', (request) => request.url().endsWith('/ipc/cmd_save_response') && sentAsGoing.push(request));
      const arrivedBefore = core.arrivals('cmd_save_response');
      if (going === 'close') {
        const closed = page.waitForEvent('close');
        await page.close({ runBeforeUnload: true });
        await closed;
      } else {
        await page.reload();
        await shellShown(page);
      }
      await eventually(() => assert.ok(core.arrivals('cmd_save_response') - arrivedBefore >= sentAsGoing.length));
      await storedOnceSettled(core, async () => {
        const row = await rowOf(session, key);
        assert.ok(expected.some((one) => one[0] === row.response && one[1] === row.notes), `stored ${row.response}/${row.notes}`);
      });
      if (going === 'reload') await page.close();
    });
  }
}

// Two clicks in the page itself, `delay` ms apart (0: in the same task, before the page has
// reacted to the first). A target is a selector, with the text of the button it means.
function clickApart(page, first, second, delay) {
  return page.evaluate(
    ([targets, ms]) =>
      new Promise((resolve) => {
        const click = ([selector, text]) =>
          [...document.querySelectorAll(selector)].find((el) => text === undefined || el.textContent.includes(text)).click();
        click(targets[0]);
        const next = () => resolve(click(targets[1]));
        if (ms === 0) next();
        else setTimeout(next, ms);
      }),
    [[first, second], delay],
  );
}

const cardPart = (index, part) => [`[data-req-idx="${index}"] ${part}`];

for (const delay of [0, 10, 30]) {
  test(`a note left for another item and an answer ${delay} ms later both stay`, { timeout: 600_000 }, async () => {
    const { session, page, errors } = await newSessionPage(`Rời mục rồi trả lời ${delay} ms`);
    const key = await failingItemWithTab(page, session, 'Phát hiện');
    await panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...').fill('Lối thoát hiểm bị chắn');
    await clickApart(page, cardPart(2, '.req-card__header'), cardPart(1, '.req-card__answer--pass'), delay);
    await eventually(async () => {
      const row = await rowOf(session, key);
      assert.deepEqual([row.response, row.notes], ['PASS', 'Lối thoát hiểm bị chắn']);
    });
    await card(page, 1).locator('.req-card__context-btn.marked', { hasText: 'Phát hiện' }).waitFor();
    assert.ok(await card(page, 1).evaluate((el) => el.classList.contains('status-pass')));
    await contextTab(page, 1, 'Phát hiện');
    await eventually(async () => assert.equal(await panel(page).locator('textarea').inputValue(), 'Lối thoát hiểm bị chắn'));
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('"Lưu phát hiện" and an answer in one instant keep both', { timeout: 600_000 }, async () => {
  const { session, page, errors } = await newSessionPage('Lưu và trả lời cùng lúc');
  const key = await failingItemWithTab(page, session, 'Phát hiện');
  await panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...').fill('Thiếu sổ theo dõi');
  await clickApart(page, ['.context-panel button', 'Lưu phát hiện'], cardPart(1, '.req-card__answer--partial'), 0);
  await eventually(async () => {
    const row = await rowOf(session, key);
    assert.deepEqual([row.response, row.notes], ['PARTIAL', 'Thiếu sổ theo dõi']);
  });
  await card(page, 1).locator('.req-card__context-btn.marked', { hasText: 'Phát hiện' }).waitFor();
  assert.equal(await panel(page).locator('textarea').inputValue(), 'Thiếu sổ theo dõi');
  assert.deepEqual(errors, []);
  await page.close();
});

test('blanks left on an unanswered item store nothing', { timeout: 600_000 }, async () => {
  const { session, page, errors } = await newSessionPage('Khoảng trắng chưa trả lời');
  const sent = [];
  page.on('request', (request) => {
    if (request.url().endsWith('/ipc/cmd_save_response')) sent.push(JSON.parse(request.postData()));
  });
  await contextTab(page, 1, 'Phát hiện');
  const title = await card(page, 1).locator('.req-card__title').textContent();
  await panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...').fill('   ');
  await card(page, 2).locator('.req-card__header').click();
  // A save after the leave: once it is stored, a save of the blanks would have gone first.
  await answer(page, 2, 'PASS');
  assert.deepEqual(
    sent.map((args) => [args.response, args.notes]),
    [['PASS', null]],
  );
  assert.equal((await command('cmd_list_responses', { sessionId: session.id })).length, 1);
  await page.getByRole('button', { name: 'Chưa trả lời' }).click();
  await page.locator('.req-card__title', { hasText: title }).waitFor();
  assert.equal(await page.locator('.req-card.status-pass').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a plan typed on a failing item stays unsaved once it passes, and comes back when it fails again', { timeout: 600_000 }, async () => {
  const { session, page, errors } = await newSessionPage('Kế hoạch rồi đạt');
  const key = await failingItemWithTab(page, session, 'Khắc phục');
  const assignee = panel(page).getByPlaceholder('Họ tên / bộ phận');
  await panel(page).getByPlaceholder('Mô tả hành động khắc phục...').fill('Dọn kho hóa chất');
  await assignee.fill('Tổ kho');
  await answer(page, 1, 'PASS');
  await panel(page).getByText('Chọn Kết quả «Không đạt» hoặc «Một phần» để ghi kế hoạch khắc phục.').waitFor();
  await card(page, 2).locator('.req-card__header').click();
  await answer(page, 2, 'N_A');
  let row = await rowOf(session, key);
  assert.deepEqual([row.response, row.action_notes, row.action_assignee], ['PASS', null, null]);

  await contextTab(page, 1, 'Khắc phục');
  await answer(page, 1, 'FAIL');
  await eventually(async () => assert.equal(await assignee.inputValue(), 'Tổ kho'));
  assert.equal(await panel(page).getByPlaceholder('Mô tả hành động khắc phục...').inputValue(), 'Dọn kho hóa chất');
  await card(page, 2).locator('.req-card__header').click();
  await eventually(async () => {
    row = await rowOf(session, key);
    assert.deepEqual([row.response, row.action_notes, row.action_assignee], ['FAIL', 'Dọn kho hóa chất', 'Tổ kho']);
  });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a reload keeps the typed note; a save refused on leaving tells the core\'s reason', { timeout: 600_000 }, async () => {
  const name = 'Tải lại trang';
  const { session, page, errors } = await newSessionPage(name);
  const key = await failingItemWithTab(page, session, 'Phát hiện');
  const notes = panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...');
  await notes.fill('Bình chữa cháy hết hạn');
  await page.reload();
  await shellShown(page);
  await eventually(async () => {
    const row = await rowOf(session, key);
    assert.deepEqual([row.response, row.notes], ['FAIL', 'Bình chữa cháy hết hạn']);
  });

  await openSession(page, name);
  await contextTab(page, 1, 'Phát hiện');
  await eventually(async () => assert.equal(await notes.inputValue(), 'Bình chữa cháy hết hạn'));
  await notes.fill('Đã thay bình mới');
  await command('cmd_update_session_lifecycle', { sessionId: session.id, lifecycleStatus: 'COMPLETED' });
  await card(page, 2).locator('.req-card__header').click();
  await message(page).filter({ hasText: 'Lưu thất bại: Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa.' }).waitFor();
  assert.equal(await notes.inputValue(), 'Đã thay bình mới');
  assert.equal((await rowOf(session, key)).notes, 'Bình chữa cháy hết hạn');
  assert.deepEqual(errors, []);
  await page.close();
});

test('an answer click sends one command, its save, with the stored notes', { timeout: 600_000 }, async () => {
  const { session, page, errors } = await newSessionPage('Một lệnh mỗi câu trả lời');
  const key = await failingItemWithTab(page, session, 'Phát hiện');
  await panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...').fill('Thiếu sổ theo dõi');
  await panel(page).getByRole('button', { name: 'Lưu phát hiện' }).click();
  await message(page).filter({ hasText: 'Đã lưu ghi chú phát hiện' }).waitFor();
  await card(page, 2).locator('.req-card__header').click();
  const sent = [];
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname.match(/^\/ipc\/(.+)$/)?.[1];
    if (name !== undefined) sent.push([decodeURIComponent(name), JSON.parse(request.postData() ?? '{}')]);
  });
  await answer(page, 1, 'PASS');
  // A second item's answer after it: a command the first click sent late would come before it.
  await answer(page, 2, 'N_A');
  assert.deepEqual(
    sent.map(([name, args]) => [name, args.stableKey === key, args.response, args.notes]),
    [
      ['cmd_save_response', true, 'PASS', 'Thiếu sổ theo dõi'],
      ['cmd_save_response', false, 'N_A', null],
    ],
  );
  const row = await rowOf(session, key);
  assert.deepEqual([row.response, row.notes], ['PASS', 'Thiếu sổ theo dõi']);
  assert.deepEqual(errors, []);
  await page.close();
});

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A busy core while the page reloads: the page's commands reach the core in the order sent, each
// `ms` after the one before, and the reloaded document `documentMs` later, so that the leaving
// page runs on meanwhile (0: it goes at once). Every request goes on to the real core. `settled`
// resolves once all were passed on.
async function busyCoreAroundReload(page, ms, documentMs) {
  const held = new Set();
  const hold = (work) => {
    const done = work()
      .catch(() => undefined)
      .finally(() => held.delete(done));
    held.add(done);
    return done;
  };
  let inOrder = Promise.resolve();
  await page.route('**/ipc/cmd_*', (route) =>
    hold(() => {
      const passed = inOrder.then(() => pause(ms)).then(() => route.continue());
      inOrder = passed.catch(() => undefined);
      return passed;
    }),
  );
  const pagePath = new URL(page.url()).pathname;
  if (documentMs > 0) {
    await page.route(
      (url) => url.pathname === pagePath,
      (route) => hold(() => pause(documentMs).then(() => route.continue())),
    );
  }
  return {
    async settled() {
      while (held.size > 0) await Promise.all([...held]);
    },
  };
}

const fiveAnswers = ['pass', 'n_a', 'partial', 'fail', 'n_a'];

// The note is typed and left unsaved, or saved with "Lưu phát hiện" before the answers (and the
// panel then closed, or not); the answers are clicked `apart` ms apart (0: in one task) and the
// page reloads `reloadAfter` ms later; the leaving page runs on until the first save's reply, or
// goes before it.
for (const { what, values, note, closed = false, apart, reloadAfter, runsOn } of [
  { what: 'an answer', values: ['pass'], note: 'typed', apart: 0, reloadAfter: 0, runsOn: true },
  { what: 'two answers', values: ['partial', 'pass'], note: 'typed', apart: 0, reloadAfter: 0, runsOn: true },
  { what: 'five answers', values: fiveAnswers, note: 'saved', apart: 25, reloadAfter: 100, runsOn: true },
  { what: 'five answers', values: fiveAnswers, note: 'saved', apart: 25, reloadAfter: 0, runsOn: false },
  { what: 'five answers', values: fiveAnswers, note: 'saved', apart: 25, reloadAfter: 100, runsOn: false },
  { what: 'five answers', values: fiveAnswers, note: 'saved', closed: true, apart: 25, reloadAfter: 100, runsOn: false },
]) {
  const leaving = runsOn ? 'runs on' : 'goes at once';
  const clicks = apart > 0 ? `${what} ${apart} ms apart` : what;
  const title = `a note ${note}${closed ? ' and the panel closed' : ''}, ${clicks} and a reload ${reloadAfter} ms later whose page ${leaving} keep the last answer and the note while the core is busy`;
  test(title, { timeout: 600_000 }, async () => {
    const name = `Ghi chú ${note === 'saved' ? 'đã lưu' : 'chưa lưu'}, trả lời, tải lại sau ${reloadAfter} ms${runsOn ? ', chậm' : ''}${closed ? ', đóng bảng' : ''}: ${values.join(', ')}`;
    const { session, page, errors } = await newSessionPage(name);
    const key = await failingItemWithTab(page, session, 'Phát hiện');
    await panel(page).getByPlaceholder('Mô tả phát hiện / khoảng trống...').fill('Lối thoát hiểm bị chắn');
    if (note === 'saved') {
      await panel(page).getByRole('button', { name: 'Lưu phát hiện' }).click();
      await message(page).filter({ hasText: 'Đã lưu ghi chú phát hiện' }).waitFor();
    }
    if (closed) {
      await page.getByRole('button', { name: 'Toggle context panel' }).click();
      await panel(page).waitFor({ state: 'detached' });
    }
    const core = await busyCoreAroundReload(page, 300, runsOn ? 600 : 0);
    const reloaded = page.waitForEvent('load');
    await page
      .evaluate(
        async ([answers, ms, lastMs]) => {
          const pause = (wait) => new Promise((resolve) => setTimeout(resolve, wait));
          for (const [index, value] of answers.entries()) {
            if (index > 0 && ms > 0) await pause(ms);
            document.querySelector(`[data-req-idx="1"] .req-card__answer--${value}`).click();
          }
          if (lastMs > 0) await pause(lastMs);
          location.reload();
        },
        [values, apart, reloadAfter],
      )
      .catch(() => undefined);
    await reloaded;
    await shellShown(page);
    await core.settled();
    const row = await rowOf(session, key);
    assert.deepEqual([row.response, row.notes], [values.at(-1).toUpperCase(), 'Lối thoát hiểm bị chắn']);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('answers that cannot be read say why instead of loading for good, and take no input', { timeout: 600_000 }, async () => {
  const session = await command('cmd_create_session', { name: 'Đọc câu trả lời lỗi', periodLabel: '2026-12', frameworkId: 'ZEL_VN_AUDIT' });
  const page = await browser.newPage();
  await page.goto(bridge.url);
  await shellShown(page);
  // The read of this session's answers is refused once; nothing else is faked.
  await page.route('**/ipc/cmd_list_responses', (route) => route.fulfill({ status: 400, json: 'Lỗi đọc giả lập.' }));
  await openSession(page, session.name, { shown: false });
  await page.locator('.checklist-empty[role="alert"]', { hasText: 'Không tải được câu trả lời: Lỗi đọc giả lập.' }).waitFor();
  assert.equal(await card(page, 1).count(), 0);
  await page.unroute('**/ipc/cmd_list_responses');
  await page.close();
});
