import type { HTMLAttributes } from 'react';
import { joinClasses } from './classNames';
import './Card.css';

export interface CardProps extends HTMLAttributes<HTMLDivElement> {
  variant?: 'default' | 'elevated' | 'outlined' | 'interactive';
  padding?: 'none' | 'sm' | 'md' | 'lg';
}

export function Card({ variant = 'default', padding = 'md', children, className = '', ...rest }: CardProps) {
  return (
    <div className={joinClasses('card-new', `card-${variant}`, `card-pad-${padding}`, className)} {...rest}>
      {children}
    </div>
  );
}
