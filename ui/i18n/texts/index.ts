import { en } from './en';
import { vi } from './vi';

export type Locale = 'vi' | 'en';
export type TextTable = Record<string, string>;
export type TextTables = Record<Locale, TextTable>;

export const textTables: TextTables = { vi, en };
