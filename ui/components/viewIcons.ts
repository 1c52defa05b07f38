import type { ComponentType } from 'react';
import {
  BarChartIcon,
  BookIcon,
  ClipboardCheckIcon,
  FileTextIcon,
  HomeIcon,
  MessageIcon,
  SettingsIcon,
  ShieldCheckIcon,
  type IconProps,
} from './Icons';

// The icon of each view, by view id.
export const viewIcons: Readonly<Record<string, ComponentType<IconProps>>> = {
  home: HomeIcon,
  dashboard: BarChartIcon,
  'assessment-center': ClipboardCheckIcon,
  'assessment-picker': ClipboardCheckIcon,
  'assessment-wizard': ClipboardCheckIcon,
  'assessment-scope': ClipboardCheckIcon,
  assessment: ClipboardCheckIcon,
  'assessment-review': ClipboardCheckIcon,
  reports: FileTextIcon,
  library: BookIcon,
  settings: SettingsIcon,
  about: ShieldCheckIcon,
  feedback: MessageIcon,
};
