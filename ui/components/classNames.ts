// The widget's classes joined by blanks, without blanks around.
export function joinClasses(...classes: string[]): string {
  return classes.join(' ').trim();
}
