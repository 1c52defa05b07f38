import { afterEach, describe, expect, it } from 'vitest';
import type { ResponseRow } from '../../api/records';
import { setCurrentLocale } from '../../i18n/locale';
import type { Locale } from '../../i18n/texts';
import type { ReportItem } from '../reportTypes';
import { buildExecutiveSummary } from './executiveSummary';
import { computeReportScores } from './reportScores';
import { answer, reportCatalog } from './testing/reportFixtures';

function summaryOf(items: Partial<ReportItem>[], answers: ResponseRow[]): string {
  const catalog = reportCatalog(items);
  return buildExecutiveSummary(computeReportScores(catalog, answers, new Map()), catalog, answers);
}

const values = (list: (string | null)[]) => list.map((value, i) => answer(`K${i + 1}`, value));

describe('buildExecutiveSummary', () => {
  afterEach(() => setCurrentLocale('vi'));

  it.each([
    [
      'an empty catalog',
      [],
      [],
      'Doanh nghiệp hiện đáp ứng 0% yêu cầu pháp luật ZEL đã đánh giá (trọng số rủi ro). ' +
        'Chưa phát hiện hạng mục "Không" trong phạm vi đã trả lời. Tiến độ hoàn thiện: 0/0 hạng mục (0%).',
    ],
    [
      'only N_A answers',
      [{}, {}],
      values(['N_A', 'N_A']),
      'Doanh nghiệp hiện đáp ứng 0% yêu cầu pháp luật ZEL đã đánh giá (trọng số rủi ro). ' +
        'Chưa phát hiện hạng mục "Không" trong phạm vi đã trả lời.',
    ],
    [
      'a PASS of weight 8 and a medium FAIL of weight 2',
      [{ weight: 8 }, { weight: 2 }],
      values(['PASS', 'FAIL']),
      'Doanh nghiệp hiện đáp ứng 80% yêu cầu pháp luật ZEL đã đánh giá (trọng số rủi ro). ' +
        'Còn 1 hạng mục chưa đạt cần theo dõi. ' +
        'Nếu hoàn thành các hành động khắc phục đã đề xuất, mức tuân thủ ước tính có thể tăng lên khoảng 100%.',
    ],
    [
      'high and critical gaps without a topic, 2 of 3 answered',
      [{ riskCategory: 'CRITICAL' }, { riskCategory: 'HIGH' }, {}],
      values(['FAIL', 'PARTIAL']),
      'Doanh nghiệp hiện đáp ứng 0% yêu cầu pháp luật ZEL đã đánh giá (trọng số rủi ro). ' +
        'Có 2 yêu cầu mức rủi ro cao cần xử lý ngay (trong đó 1 mức Critical), tập trung vào các hạng mục chưa đạt ưu tiên cao. ' +
        'Tiến độ hoàn thiện: 2/3 hạng mục (67%). ' +
        'Nếu hoàn thành các hành động khắc phục đã đề xuất, mức tuân thủ ước tính có thể tăng lên khoảng 100%.',
    ],
  ])('%s', (_name, items, answers, expected) => {
    expect(summaryOf(items, answers)).toBe(expected);
  });

  it.each([
    ['no failing item has a plan', [], ''],
    [
      'one of three failing items has a plan',
      ['K3'],
      ' Nếu hoàn thành các hành động khắc phục đã đề xuất, mức tuân thủ ước tính có thể tăng lên khoảng 60%.',
    ],
    [
      'every failing item has a plan',
      ['K2', 'K3', 'K4'],
      ' Nếu hoàn thành các hành động khắc phục đã đề xuất, mức tuân thủ ước tính có thể tăng lên khoảng 100%.',
    ],
  ])('projects only the planned actions when %s', (_name, planned, projected) => {
    const items = [{ weight: 4 }, { weight: 2 }, { weight: 2 }, { weight: 2 }];
    const answers = [
      answer('K1', 'PASS'),
      ...['K2', 'K3', 'K4'].map((key) =>
        answer(key, 'FAIL', planned.includes(key) ? { action_notes: 'Bổ sung hồ sơ' } : { action_assignee: null }),
      ),
    ];
    expect(summaryOf(items, answers)).toBe(
      'Doanh nghiệp hiện đáp ứng 40% yêu cầu pháp luật ZEL đã đánh giá (trọng số rủi ro). ' +
        `Còn 3 hạng mục chưa đạt cần theo dõi.${projected}`,
    );
  });

  it('rounds halves up', () => {
    // 1 of 8 answered: 12.5 % completion
    const items = Array.from({ length: 8 }, () => ({}));
    expect(summaryOf(items, [answer('K1', 'PASS')])).toContain('Tiến độ hoàn thiện: 1/8 hạng mục (13%).');
    // weight 7 of 8: 87.5
    expect(summaryOf([{ weight: 7 }, { weight: 1, riskCategory: 'LOW' }], values(['PASS', 'FAIL']))).toContain('đáp ứng 88%');
  });

  it.each([
    [
      'PCCC and huấn luyện give their topics in catalog order',
      [{ titleVi: 'Trang bị PCCC' }, { titleVi: 'Vệ sinh' }, { titleVi: 'Huấn luyện an toàn định kỳ' }],
      'PCCC, huấn luyện an toàn',
    ],
    [
      'a title matching equipment and training gives equipment only',
      [{ titleVi: 'Kiểm định và huấn luyện' }],
      'kiểm định thiết bị',
    ],
    [
      'a listed topic lets the next rule of the title through',
      [{ titleVi: 'Kiểm định nồi hơi' }, { titleVi: 'Kiểm định và huấn luyện' }],
      'kiểm định thiết bị, huấn luyện an toàn',
    ],
    [
      'the English title counts too, and the walk stops at three topics',
      [
        { titleVi: 'Mục một', titleEn: 'Chemical storage' },
        { titleVi: 'Mục hai', titleEn: 'Fire protection' },
        { titleVi: 'Mục ba', titleEn: 'Boiler' },
        { titleVi: 'Đào tạo' },
      ],
      'quản lý hóa chất, PCCC, kiểm định thiết bị',
    ],
  ])('%s', (_name, titled, topics) => {
    const items = titled.map((item) => ({ riskCategory: 'HIGH', ...item }));
    const answers = items.map((_item, i) => answer(`K${i + 1}`, 'FAIL'));
    expect(summaryOf(items, answers)).toContain(`, tập trung vào ${topics}.`);
  });

  it('looks only at failing answers for topics', () => {
    const items = [{ titleVi: 'PCCC' }, { titleVi: 'Huấn luyện', riskCategory: 'HIGH' }];
    expect(summaryOf(items, values(['PASS', 'FAIL']))).toContain('tập trung vào huấn luyện an toàn.');
  });

  it('writes English sentences when the interface is English', () => {
    setCurrentLocale('en');
    const items = [{ weight: 8, riskCategory: 'CRITICAL', titleVi: 'PCCC' }, { weight: 2 }, {}];
    expect(summaryOf(items, values(['FAIL', 'PASS']))).toBe(
      'The organization currently meets 20% of assessed ZEL legal requirements (risk-weighted). ' +
        '1 high-risk requirement needs immediate attention (1 Critical), focused on fire safety (PCCC). ' +
        'Completion progress: 2/3 items (67%). ' +
        'If proposed corrective actions are completed, estimated compliance may rise to about 100%.',
    );
    expect(summaryOf([{}], values(['PASS']))).toBe(
      'The organization currently meets 100% of assessed ZEL legal requirements (risk-weighted). ' +
        'No "No" responses found within answered scope.',
    );
  });

  it.each<[Locale, Partial<ReportItem>[], string[], string]>([
    [
      'en',
      [{ riskCategory: 'HIGH' }],
      ['FAIL'],
      '1 high-risk requirement needs immediate attention, focused on high-priority non-compliant items.',
    ],
    [
      'en',
      [{ riskCategory: 'HIGH' }, { riskCategory: 'HIGH' }],
      ['FAIL', 'FAIL'],
      '2 high-risk requirements need immediate attention, focused on high-priority non-compliant items.',
    ],
    [
      'vi',
      [{ riskCategory: 'HIGH' }],
      ['FAIL'],
      'Có 1 yêu cầu mức rủi ro cao cần xử lý ngay, tập trung vào các hạng mục chưa đạt ưu tiên cao.',
    ],
    ['en', [{}], ['FAIL'], '1 non-compliant item still needs follow-up.'],
    ['en', [{}, {}], ['FAIL', 'FAIL'], '2 non-compliant items still need follow-up.'],
    ['vi', [{}], ['FAIL'], 'Còn 1 hạng mục chưa đạt cần theo dõi.'],
    ['en', [], [], 'Completion progress: 0/0 items (0%).'],
    ['en', [{}], [], 'Completion progress: 0/1 item (0%).'],
    ['en', [{}, {}], ['PASS'], 'Completion progress: 1/2 items (50%).'],
    ['vi', [{}], [], 'Tiến độ hoàn thiện: 0/1 hạng mục (0%).'],
  ])('in %s, %j answered %j reads "%s"', (locale, items, answered, sentence) => {
    setCurrentLocale(locale);
    expect(summaryOf(items, values(answered))).toContain(` ${sentence}`);
  });
});
