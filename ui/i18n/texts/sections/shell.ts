import type { SectionTexts } from './sectionTexts';

// The shell's texts given in one language only read the same in both: the error card and the
// start-up line in Vietnamese, the toolbar's and sidebar's accessible names and tooltips in
// English, and each language's own name.
const inOneLanguage: Record<string, string> = {
  'viewError.title': 'Đã xảy ra lỗi',
  'viewError.message': 'Mục {view} gặp lỗi không mong muốn.',
  'viewError.thisView': 'này',
  'viewError.retry': 'Thử lại',
  'boot.starting': 'Đang khởi động...',
  'toolbar.navigatorTooltip': 'Toggle navigator',
  'toolbar.navigator': 'Toggle navigator panel',
  'toolbar.breadcrumb': 'Breadcrumb',
  'toolbar.search': 'Search (Ctrl+K)',
  'toolbar.themeTooltip': 'Toggle theme',
  'toolbar.theme': 'Toggle dark/light theme',
  'toolbar.contextPanel': 'Toggle context panel',
  'sidebar.mainNavigation': 'Main navigation',
  'settings.language.vi': 'Tiếng Việt',
  'settings.language.en': 'English',
};

export const shellTexts: SectionTexts = {
  vi: { ...inOneLanguage, 'start.failed': 'Không đọc được dữ liệu của chương trình khi khởi động' },
  en: { ...inOneLanguage, 'start.failed': "The program's data could not be read at start" },
};
