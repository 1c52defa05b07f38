import type { ReactNode } from 'react';
import { joinClasses } from './classNames';
import './Badge.css';

export type BadgeVariant = 'default' | 'success' | 'warning' | 'danger' | 'info' | 'brand';

export interface BadgeProps {
  variant?: BadgeVariant;
  size?: 'sm' | 'md';
  children?: ReactNode;
  className?: string;
}

export function Badge({ variant = 'default', size = 'sm', children, className = '' }: BadgeProps) {
  return <span className={joinClasses('badge', `badge-${variant}`, `badge-${size}`, className)}>{children}</span>;
}
