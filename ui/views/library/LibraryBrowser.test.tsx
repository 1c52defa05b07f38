import { renderToStaticMarkup } from 'react-dom/server';
import { afterEach, describe, expect, it } from 'vitest';
import { uiFrameworks, type FrameworkEntry } from '../../catalog/frameworks';
import { shippedRegistry } from '../../catalog/testing/shippedFiles';
import { setCurrentLocale } from '../../i18n/locale';
import { LibraryBrowser } from './LibraryBrowser';
import { referenceFrameworks } from './libraryGroups';

// The texts of the elements with the class, in document order.
const textsOf = (markup: string, className: string) =>
  [...markup.matchAll(new RegExp(`<[a-z0-9]+[^>]* class="(?:[^"]* )?${className}(?: [^"]*)?"[^>]*>(.*?)</`, 'g'))].map(
    (m) => m[1].replace(/<[^>]+>/g, ''),
  );
const preview = (markup: string) => markup.slice(markup.indexOf('ws-library__preview '));
const render = (frameworks: FrameworkEntry[], reference: FrameworkEntry[] = []) =>
  renderToStaticMarkup(<LibraryBrowser frameworks={frameworks} reference={reference} />).replace(/<!-- -->/g, '');
const shipped = uiFrameworks(shippedRegistry);

describe('LibraryBrowser', () => {
  afterEach(() => setCurrentLocale('vi'));

  it('opens on the standards with the first framework chosen, counts and parts from the registry', () => {
    const markup = render(shipped, referenceFrameworks(shippedRegistry));
    expect(textsOf(markup, 'ws-library__nav-count')).toEqual(['4', '2']);
    expect(markup).toMatch(/class="ws-library__nav-item active"><span>Bộ tiêu chuẩn đánh giá<\/span>/);
    expect(textsOf(markup, 'library-view__card-name')).toEqual(['Kiểm tra ZEL Việt Nam', 'Kiểm tra Lao động &amp; Đạo đức']);
    expect(textsOf(markup, 'badge-brand')).toEqual(['238 tiêu chí', '100 tiêu chí', '238 tiêu chí']);
    expect(textsOf(markup, 'library-view__part-tag')).toEqual([
      'Tuân thủ pháp luật VN (90)',
      'Bảng kiểm tra ZEL (148)',
      'Tuân thủ pháp luật VN — 90 tiêu chí',
      'Bảng kiểm tra ZEL — 148 tiêu chí',
    ]);
    expect(textsOf(markup, 'ws-library__preview-title')).toEqual(['Kiểm tra ZEL Việt Nam']);
    expect(textsOf(preview(markup), 'badge')).toEqual(['238 tiêu chí', 'ZEL_VN_AUDIT', 'ACTIVE']);
    expect(markup.match(/card-new card-(interactive|outlined)/g)).toEqual(['card-new card-interactive', 'card-new card-outlined']);
  });

  it('names frameworks and parts in English when the interface is English', () => {
    setCurrentLocale('en');
    const markup = render(shipped);
    expect(textsOf(markup, 'library-view__card-name')).toEqual(['ZEL Vietnam Audit', 'Labor &amp; Ethic Audit']);
    expect(textsOf(markup, 'library-view__part-tag')[0]).toBe('VN legal compliance (90)');
    expect(textsOf(markup, 'ws-library__nav-item')).toEqual(['Assessment standards']);
  });

  it('without frameworks still shows the standards group, at 0, and the hint', () => {
    const markup = render([]);
    expect(textsOf(markup, 'ws-library__nav-count')).toEqual(['0']);
    expect(textsOf(markup, 'ws-library__preview-empty')).toEqual(['Chọn một mục để xem chi tiết']);
  });
});
