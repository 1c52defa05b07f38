import { renderToStaticMarkup } from 'react-dom/server';
import { afterEach, describe, expect, it } from 'vitest';
import type { FeedbackItem } from '../../api/records';
import { setCurrentLocale } from '../../i18n/locale';
import { createdDate, statusBadge } from './feedbackDisplay';
import { FeedbackForm, type FeedbackFormProps } from './FeedbackForm';
import { FeedbackHistory } from './FeedbackHistory';

const noop = () => undefined;
const formProps: FeedbackFormProps = {
  category: 'CONTENT_ERROR',
  title: '',
  description: '',
  submitting: false,
  canSubmit: false,
  onCategory: noop,
  onTitle: noop,
  onDescription: noop,
  onSubmit: noop,
};
const form = (over: Partial<FeedbackFormProps> = {}) => renderToStaticMarkup(<FeedbackForm {...formProps} {...over} />);
const history = (items: FeedbackItem[]) => renderToStaticMarkup(<FeedbackHistory items={items} />).replace(/<!-- -->/g, '');
const all = (markup: string, pattern: RegExp) => [...markup.matchAll(pattern)].map((m) => m.slice(1).join('|'));
const sendButton = (markup: string) => /<button[^>]*>.*?<\/button>/.exec(markup)?.[0] ?? '';

const item = (id: string, status: string, description: string | null): FeedbackItem => ({
  id,
  category: 'BUG',
  title: `Tiêu đề ${id}`,
  description,
  requirement_id: null,
  stable_key: null,
  app_version: '2.9.2',
  os_version: null,
  machine_id: null,
  status,
  created_at: '2026-07-01T08:00:00+00:00',
  updated_at: '2026-07-01T08:00:00+00:00',
  sent_at: null,
  resolution_note: null,
});

describe('the feedback form', () => {
  afterEach(() => setCurrentLocale('vi'));

  it('offers the five categories in order, the fields with their labels and placeholders', () => {
    const markup = form();
    expect(all(markup, /<option value="([A-Z_]+)"[^>]*>([^<]*)</g)).toEqual([
      'CONTENT_ERROR|Lỗi nội dung',
      'LEGAL_CITATION|Trích dẫn pháp luật',
      'BUG|Lỗi phần mềm',
      'FEATURE_REQUEST|Đề xuất tính năng',
      'OTHER|Khác',
    ]);
    expect(markup).toMatch(/<option value="CONTENT_ERROR" selected="">/);
    expect(all(markup, /<label[^>]*>([^<]*)</g)).toEqual(['Loại phản hồi', 'Tiêu đề', 'Mô tả']);
    expect(all(markup, /<h3>([^<]*)</g)).toEqual(['Gửi phản hồi mới']);
    expect(markup).toContain('placeholder="Mô tả ngắn gọn vấn đề..."');
    expect(markup).toMatch(/<textarea[^>]*rows="4"[^>]*placeholder="Mô tả chi tiết \(tùy chọn\)\.\.\."/);
    expect(markup).toMatch(/class="card-new card-outlined card-pad-lg wcol-8"/);
  });

  it.each([
    ['nothing to send', { canSubmit: false }, true, false],
    ['a title to send', { canSubmit: true, title: 'a' }, false, false],
    ['a call running', { canSubmit: false, submitting: true }, true, true],
  ])('with %s the button is disabled: %s, spinning: %s', (_name, over, disabled, spinning) => {
    const button = sendButton(form(over));
    expect(button).toContain('btn-primary');
    expect(button.includes('disabled=""')).toBe(disabled);
    expect(button.includes('btn-spinner')).toBe(spinning);
    expect(button).toMatch(/<span class="btn-label">Gửi phản hồi<\/span><\/button>$/);
  });

  it('speaks English when the interface does', () => {
    setCurrentLocale('en');
    const markup = form({ category: 'OTHER' });
    expect(all(markup, /<label[^>]*>([^<]*)</g)).toEqual(['Category', 'Title', 'Description']);
    expect(markup).toMatch(/<option value="OTHER" selected="">Other</);
    expect(sendButton(markup)).toContain('Submit feedback');
  });
});

describe('the feedback history', () => {
  afterEach(() => setCurrentLocale('vi'));

  it('counts the items and shows each with its badge, its description when there is one and its date', () => {
    const markup = history([item('a', 'RESOLVED', 'Chi tiết'), item('b', 'SENT_LOCAL', ''), item('c', 'DRAFT', null)]);
    expect(all(markup, /<h3>([^<]*)</g)).toEqual(['Lịch sử góp ý (3)']);
    expect(all(markup, /class="feedback-view__item-title">([^<]*)</g)).toEqual(['Tiêu đề a', 'Tiêu đề b', 'Tiêu đề c']);
    expect(all(markup, /class="badge (badge-[a-z]+) badge-sm">([^<]*)</g)).toEqual([
      'badge-success|Đã xử lý',
      'badge-default|Đang chờ',
      'badge-default|Đang chờ',
    ]);
    expect(all(markup, /class="feedback-view__item-desc">([^<]*)</g)).toEqual(['Chi tiết']);
    expect(all(markup, /class="feedback-view__item-date">([^<]*)</g)).toEqual(
      Array(3).fill(new Date('2026-07-01T08:00:00Z').toLocaleDateString()),
    );
  });

  it('heads one item with the count 1, in English too', () => {
    expect(all(history([item('a', 'DRAFT', null)]), /<h3>([^<]*)</g)).toEqual(['Lịch sử góp ý (1)']);
    setCurrentLocale('en');
    const markup = history([item('a', 'RESOLVED', null)]);
    expect(all(markup, /<h3>([^<]*)</g)).toEqual(['Feedback history (1)']);
    expect(all(markup, /class="badge [a-z-]+ badge-sm">([^<]*)</g)).toEqual(['Resolved']);
  });
});

describe('display helpers', () => {
  it.each([
    ['RESOLVED', 'success', 'feedback.statusResolved'],
    ['SENT_LOCAL', 'default', 'feedback.statusPending'],
    ['DRAFT', 'default', 'feedback.statusPending'],
    ['resolved', 'default', 'feedback.statusPending'],
  ])('status %s shows the %s badge', (status, variant, labelKey) => {
    expect(statusBadge(status)).toEqual({ variant, labelKey });
  });

  it.each([
    ['2026-07-01T23:30:00+00:00', 'Asia/Ho_Chi_Minh', '2026-07-02T12:00:00Z'],
    ['2026-07-01T23:30:00+00:00', 'UTC', '2026-07-01T12:00:00Z'],
    ['2026-07-01T02:00:00.123+00:00', 'America/New_York', '2026-06-30T12:00:00Z'],
  ])('%s is the calendar day of %s', (createdAt, timeZone, noonOfDay) => {
    expect(createdDate(createdAt, timeZone)).toBe(new Date(noonOfDay).toLocaleDateString(undefined, { timeZone: 'UTC' }));
  });
});
