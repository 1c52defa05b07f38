// Seeds a data folder for report_pdf_window.sh through kestrova-bridge: the company and a
// ZEL VN audit session answered FAIL, PARTIAL or N_A throughout (no evidence warning, so the
// form's layout is fixed), then finds in Chromium at the window's size the PDF button's centre,
// a point of its fill left of its text with the fill's colours while it is enabled (as drawn and
// under the pointer), and measures the result chart's title as the capture draws it (bold 14 px
// at twice the size) in Roboto and in the system's fallback.
// Prints "HOME X Y FILL_X FILL_Y R G B HOVER_R HOVER_G HOVER_B ROBOTO FALLBACK".
//   KESTROVA_BRIDGE=... node report_pdf_window_seed.mjs ROOT
import { launchBrowser, runCommand, shellShown, startBridge } from '../../../ui/tests/e2e/harness.mjs';

const root = process.argv[2];
const bridge = await startBridge(root, 'window');
const browser = await launchBrowser(root, { viewport: { width: 1280, height: 820 } });

const command = (name, args) => runCommand(bridge, name, args);

try {
  await command('cmd_save_company', {
    company: { id: '', name: 'Công ty Cửa Sổ', tax_code: null, industry: null, address: null, contact_person: null,
      contact_phone: null, email: null, employee_count: null, site_count: null, zel_manager: null, industry_pack: null },
  });
  const session = await command('cmd_create_session', { name: 'Phiên cửa sổ', periodLabel: '2026-02', frameworkId: 'ZEL_VN_AUDIT' });
  const page = await browser.newPage();
  await page.goto(bridge.url);
  await shellShown(page);
  const keys = await page.evaluate(async () => {
    const reply = await fetch('/catalog/zel-vn-audit-catalog.json');
    return (await reply.json()).reports.map((report) => report.stableKey);
  });
  const values = ['FAIL', 'PARTIAL', 'N_A'];
  for (const [index, stableKey] of keys.entries()) {
    await command('cmd_save_response', { sessionId: session.id, stableKey, response: values[index % 3], notes: null });
  }
  await page.reload();
  await shellShown(page);
  await page.keyboard.press('Control+4');
  const button = page.getByRole('button', { name: 'Xuất PDF tóm tắt', exact: true });
  await button.waitFor({ timeout: 300_000 });
  const box = await button.boundingBox();
  // The fill as "R G B"; an enabled button is drawn opaque.
  const fill = () =>
    button.evaluate((element) => {
      if (element.disabled || getComputedStyle(element).opacity !== '1') throw new Error('the PDF button is not enabled');
      return getComputedStyle(element).backgroundColor.match(/\d+/g).slice(0, 3).join(' ');
    });
  const drawn = await fill();
  await button.hover();
  const hovered = await fill();
  const titleWidths = await page.evaluate(() => {
    const context = document.createElement('canvas').getContext('2d');
    return ['Roboto', 'DejaVu Sans'].map((family) => {
      context.font = `bold 28px "${family}"`;
      return Math.round(context.measureText('Phân bổ kết quả đánh giá').width);
    });
  });
  const middle = Math.round(box.y + box.height / 2);
  const centre = `${Math.round(box.x + box.width / 2)} ${middle}`;
  // Halfway across the button's left padding.
  const paddingLeft = await button.evaluate((element) => parseFloat(getComputedStyle(element).paddingLeft));
  const fillPoint = `${Math.round(box.x + paddingLeft / 2)} ${middle}`;
  console.log(`${bridge.home} ${centre} ${fillPoint} ${drawn} ${hovered} ${titleWidths.join(' ')}`);
} finally {
  await browser.close();
  await bridge.stop();
}
