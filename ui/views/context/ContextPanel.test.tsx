import { renderToStaticMarkup } from 'react-dom/server';
import { afterEach, describe, expect, it } from 'vitest';
import type { ResponseRow } from '../../api/records';
import type { CatalogItem } from '../../catalog/catalogTypes';
import { setCurrentLocale } from '../../i18n/locale';
import type { ContextPanelTab } from '../../stores/shellTypes';
import { fieldsFromRow } from './answerForms';
import { ContextPanelView } from './ContextPanelView';
import { LegalBasisCard } from './LegalBasisCard';
import { LegalBasisDrawer } from './LegalBasisDrawer';
import { legalBasisEntry, type LegalRegister } from './legalBasis';
import { responseRow } from '../../assessment/responseRowFixture';
import type { SaveMessage } from './useAnswerForms';

const key = 'ZEL::ATVSLD::001';
const item: CatalogItem = {
  stableKey: key,
  titleVi: 'Huấn luyện an toàn',
  titleEn: 'Safety training',
  categoryCode: 'ATVSLD',
  legalReferences: ['44/2016/NĐ-CP'],
  riskCategory: 'HIGH',
};

const row = (over: Partial<ResponseRow>) => responseRow({ stable_key: key, response: null, ...over });

interface Shown {
  status?: string | null;
  answer?: Partial<ResponseRow> | null;
  activeKey?: string | null;
  found?: boolean;
  message?: SaveMessage | null;
  loaded?: boolean;
  loadFailure?: string | null;
}

// The panel as the container hands it over: session status (null: no active session), answer row
// (loaded or not yet), key.
function show(tab: ContextPanelTab, { status = 'IN_PROGRESS', answer = null, activeKey = key, found = true, message = null, loaded = true, loadFailure = null }: Shown = {}) {
  const current = answer ? row(answer) : undefined;
  const closed = status === 'CLOSED';
  const noop = () => undefined;
  return renderToStaticMarkup(
    <ContextPanelView
      tab={tab}
      onTab={noop}
      activeKey={activeKey}
      item={found ? item : null}
      title={item.titleVi}
      legalItem={found ? { title: item.titleVi, legalReferences: item.legalReferences } : null}
      failing={current?.response === 'FAIL' || current?.response === 'PARTIAL'}
      editable={status !== null && !closed}
      closed={closed}
      forms={{ loaded, fields: fieldsFromRow(current, item.riskCategory), change: noop, message, saving: false, saveFinding: noop, saveAction: noop }}
      loadFailure={loadFailure}
    />,
  );
}

const disabledControls = (markup: string) => (markup.match(/<(textarea|input|select)[^>]*disabled=""/g) ?? []).length;
const controls = (markup: string) => (markup.match(/<(textarea|input|select)\b/g) ?? []).length;

describe('the context panel', () => {
  it('asks for a requirement without an active one', () => {
    expect(show('resources', { activeKey: null })).toContain('Chọn một tiêu chí để xem chi tiết');
  });

  it('leaves the body empty for a key the catalog does not hold', () => {
    const markup = show('finding', { activeKey: 'OTHER::1', found: false });
    expect(markup).not.toContain('context-panel__body');
    expect(markup).not.toContain('Chọn một tiêu chí');
  });

  it('heads the body with the item title and shows the four tabs in order', () => {
    const markup = show('finding');
    expect(markup).toContain('<h2 class="context-panel__title">Huấn luyện an toàn</h2>');
    const labels = [...markup.matchAll(/<span class="tabs__label">([^<]*)<\/span>/g)].map((m) => m[1]);
    expect(labels).toEqual(['Tài liệu', 'Bằng chứng', 'Phát hiện', 'Khắc phục']);
  });

  it.each([
    ['an open session', 'IN_PROGRESS', 0, true, false],
    ['a closed session', 'CLOSED', 1, false, true],
  ])('finding notes in %s', (_name, status, disabled, button, readOnly) => {
    const markup = show('finding', { status, answer: { response: 'FAIL', notes: 'Thiếu hồ sơ' } });
    expect(markup).toContain('>Thiếu hồ sơ</textarea>');
    expect(disabledControls(markup)).toBe(disabled);
    expect(markup.includes('Lưu phát hiện')).toBe(button);
    expect(markup.includes('Phiên đã đóng — chỉ xem')).toBe(readOnly);
  });

  it.each([
    ['an open session', 'IN_PROGRESS', 0, true],
    ['a closed session', 'CLOSED', 4, false],
  ])('action fields of a failing answer in %s', (_name, status, disabled, button) => {
    const markup = show('action', { status, answer: { response: 'PARTIAL', action_assignee: 'Tổ an toàn', action_due_date: '2027-03-01' } });
    expect(controls(markup)).toBe(4);
    expect(disabledControls(markup)).toBe(disabled);
    expect(markup.includes('Lưu kế hoạch khắc phục')).toBe(button);
    expect(markup).toContain('value="Tổ an toàn"');
    expect(markup).toContain('value="2027-03-01"');
  });

  it('takes the item risk as the priority of an answer without one', () => {
    expect(show('action', { answer: { response: 'FAIL' } })).toMatch(/<option value="HIGH" selected="">Cao<\/option>/);
  });

  it.each([
    ['PASS', { response: 'PASS' }],
    ['N_A', { response: 'N_A' }],
    ['no answer', null],
  ])('shows the hint instead of the action fields for %s', (_name, answer) => {
    const markup = show('action', { answer });
    expect(markup).toContain('Chọn Kết quả «Không đạt» hoặc «Một phần» để ghi kế hoạch khắc phục.');
    expect(controls(markup)).toBe(0);
  });

  it.each([['finding'], ['action'], ['evidence']] as [ContextPanelTab][])(
    'shows the %s tab loading, with nothing to type into, until the answers have loaded',
    (tab) => {
      const markup = show(tab, { answer: { response: 'FAIL' }, loaded: false });
      expect(markup).toContain('<p class="context-panel__loading" role="status">Đang tải câu trả lời...</p>');
      expect(controls(markup)).toBe(0);
      expect(markup).not.toContain('Lưu');
    },
  );

  it.each([['finding'], ['action'], ['evidence']] as [ContextPanelTab][])(
    'says why the answers could not be read on the %s tab, instead of loading for good',
    (tab) => {
      const markup = show(tab, { loaded: false, loadFailure: 'database is locked' });
      expect(markup).toContain('Không tải được câu trả lời: database is locked');
      expect(markup).not.toContain('Đang tải câu trả lời');
      expect(controls(markup)).toBe(0);
    },
  );

  it('shows no save button and no read-only line without an active session', () => {
    const markup = show('finding', { status: null });
    expect(disabledControls(markup)).toBe(1);
    expect(markup).not.toContain('Lưu phát hiện');
    expect(markup).not.toContain('chỉ xem');
  });

  it.each([
    ['a success', { ok: true, textKey: 'context.findingSaved' }, 'Đã lưu ghi chú phát hiện', 'ok'],
    ['a failure', { ok: false, textKey: 'context.saveFailed' }, 'Lưu thất bại', 'failed'],
    [
      "a failure with the core's reason beside it",
      { ok: false, textKey: 'context.saveFailed', reason: 'Không tìm thấy phiên đánh giá.' },
      'Lưu thất bại<span class="context-panel__message-reason">: Không tìm thấy phiên đánh giá.</span>',
      'failed',
    ],
  ])('shows %s on the one line under the tabs', (_name, message, text, tone) => {
    const markup = show('action', { message });
    expect(markup).toContain(`</div><p class="context-panel__message context-panel__message--${tone}" role="status">${text}</p>`);
  });

  it('renders stored notes as text, never as markup', () => {
    const markup = show('finding', { answer: { response: 'FAIL', notes: '<img src=x onerror=alert(1)>' } });
    expect(markup).toContain('&lt;img src=x onerror=alert(1)&gt;');
    expect(markup).not.toContain('<img');
  });
});

describe('the forms in English', () => {
  afterEach(() => setCurrentLocale('vi'));

  // The labels given only in Vietnamese stay Vietnamese; the hint and the message are translated.
  it.each([
    [
      'finding',
      { ok: false, textKey: 'context.saveFailed' },
      ['Mô tả phát hiện / khoảng trống...', 'Lưu phát hiện', 'Describe the finding', 'Save failed'],
    ],
    [
      'action',
      { ok: true, textKey: 'context.actionSaved' },
      [
        'Ghi chú hành động',
        'Mô tả hành động khắc phục...',
        'Người phụ trách',
        'Họ tên / bộ phận',
        'Ngày hoàn thành',
        'Ưu tiên',
        '>Rất cao</option>',
        '>Cao</option>',
        '>Trung bình</option>',
        '>Thấp</option>',
        'Lưu kế hoạch khắc phục',
        'Corrective action saved',
      ],
    ],
  ] as [ContextPanelTab, SaveMessage, string[]][])('the %s form', (tab, message, texts) => {
    setCurrentLocale('en');
    const markup = show(tab, { answer: { response: 'FAIL' }, message });
    expect(texts.filter((text) => !markup.includes(text))).toEqual([]);
  });
});

describe('the legal card and drawer', () => {
  const register: LegalRegister = {
    documents: [
      {
        code: '44/2016/NĐ-CP',
        vi: 'Nghị định <b>44</b>',
        status: 'ACTIVE',
        authority: 'Chính phủ',
        cols: { type: 'Nghị định', status: 'Còn hiệu lực', notes: 'Ghi chú' },
      },
      { code: '45/2013/NĐ-CP', cols: { status: 'Hết hiệu lực' } },
    ],
  };
  const item = { title: 'Huấn luyện an toàn', applicableTo: 'Huấn luyện an toàn', frequency: '' };
  const active = legalBasisEntry(register, '44/2016/NĐ-CP', item);
  const card = (reference: string) => renderToStaticMarkup(<LegalBasisCard entry={legalBasisEntry(register, reference, item)} onOpen={() => undefined} />);

  it.each([
    ['an active decree', '44/2016/NĐ-CP', 'legal-tone--active', 'Hướng dẫn thi hành', '📗'],
    ['a repealed decree', '45/2013/NĐ-CP', 'legal-tone--repealed', 'Hết hiệu lực', '📗'],
    ['an unmatched decree', '113/2017/NĐ-CP', 'legal-tone--unknown', 'Chưa xác định', '📗'],
    ['an unmatched law title', 'Luật Hóa chất', 'legal-tone--unknown', 'Chưa xác định', '⚖'],
  ])('shows %s with its pill', (_name, reference, tone, pill, icon) => {
    const markup = card(reference);
    expect(markup).toContain(`class="legal-basis-card__pill ${tone}">${pill}</span>`);
    expect(markup).toContain(icon);
    expect(markup).toContain('Chi tiết →');
    expect(markup).toContain('role="button" tabindex="0"');
  });

  const drawer = renderToStaticMarkup(<LegalBasisDrawer entry={active} onClose={() => undefined} />);

  it('shows the status label, not the card pill, in the drawer of an active decree', () => {
    expect(drawer).toContain('🟢 Có hiệu lực');
    expect(drawer).not.toContain('Hướng dẫn thi hành');
  });

  it('lists one applicability line when the scope equals the title and there is no frequency', () => {
    expect(drawer.match(/legal-drawer__applies/g)).toHaveLength(1);
    expect(drawer).toContain('✔ Huấn luyện an toàn');
  });

  it('shows the register fields that are filled, as text', () => {
    const labels = [...drawer.matchAll(/<dt>([^<]*)<\/dt>/g)].map((m) => m[1]);
    expect(labels).toEqual(['Tên', 'Cơ quan ban hành', 'Ghi chú chuyên môn']);
    expect(drawer).toContain('Nghị định &lt;b&gt;44&lt;/b&gt;');
    expect(drawer).toContain('aria-label="Đóng"');
  });
});
