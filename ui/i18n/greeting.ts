// The greeting's text key for the local hour of `at`.
export function greetingKey(at: Date): string {
  const hour = at.getHours();
  if (hour < 12) return 'home.greetingMorning';
  if (hour < 17) return 'home.greetingAfternoon';
  return 'home.greetingEvening';
}
