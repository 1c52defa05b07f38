import { renderToStaticMarkup } from 'react-dom/server';
import { afterEach, describe, expect, it } from 'vitest';
import { setCurrentLocale } from '../../i18n/locale';
import { MyTasks } from './MyTasks';

const rowTexts = (markup: string) =>
  [...markup.matchAll(/<span class="home-tasks__text">([^<]*)<\/span>/g)].map((match) => match[1]);

afterEach(() => setCurrentLocale('vi'));

describe('MyTasks', () => {
  it.each([
    ['vi', { overdue: 3, followUps: 2 }, ['3 hành động quá hạn', '2 theo dõi', '1 chiến dịch đang hoạt động']],
    ['en', { overdue: 3, followUps: 2 }, ['3 actions overdue', '2 follow-ups', '1 active campaign']],
    ['vi', { overdue: 0, followUps: 0 }, ['0 hành động quá hạn', '0 theo dõi', '1 chiến dịch đang hoạt động']],
    ['en', { overdue: 0, followUps: 0 }, ['0 actions overdue', '0 follow-ups', '1 active campaign']],
    ['en', { overdue: 1, followUps: 2 }, ['1 action overdue', '2 follow-ups', '1 active campaign']],
    ['en', { overdue: 2, followUps: 1 }, ['2 actions overdue', '1 follow-up', '1 active campaign']],
  ] as const)('in %s with %j reads its counts', (locale, tasks, texts) => {
    setCurrentLocale(locale);
    expect(rowTexts(renderToStaticMarkup(<MyTasks activeCount={1} tasks={tasks} />))).toEqual(texts);
  });

  it.each([
    ['en', 0, ['0 actions overdue', '0 follow-ups', '0 active campaigns']],
    ['en', 1, ['1 action overdue', '1 follow-up', '1 active campaign']],
    ['en', 2, ['2 actions overdue', '2 follow-ups', '2 active campaigns']],
    ['vi', 0, ['0 hành động quá hạn', '0 theo dõi', '0 chiến dịch đang hoạt động']],
    ['vi', 1, ['1 hành động quá hạn', '1 theo dõi', '1 chiến dịch đang hoạt động']],
    ['vi', 2, ['2 hành động quá hạn', '2 theo dõi', '2 chiến dịch đang hoạt động']],
  ] as const)('in %s a count of %i reads %j', (locale, count, texts) => {
    setCurrentLocale(locale);
    const markup = renderToStaticMarkup(<MyTasks activeCount={count} tasks={{ overdue: count, followUps: count }} />);
    expect(rowTexts(markup)).toEqual(texts);
  });
});
