import { Card } from '../../components/Card';
import { useI18n } from '../../i18n/useI18n';
import { useAppStore } from '../../stores/appStore';
import type { Theme } from '../../stores/shellTypes';

// The theme labels are these English words in both languages.
const choices: { value: Theme; icon: string; label: string }[] = [
  { value: 'light', icon: '☀', label: 'Light' },
  { value: 'dark', icon: '🌙', label: 'Dark' },
  { value: 'system', icon: '💻', label: 'System' },
];

export function AppearanceSection() {
  const theme = useAppStore((s) => s.theme);
  const setTheme = useAppStore((s) => s.setTheme);
  const { t } = useI18n();
  return (
    <Card variant="outlined" padding="lg">
      <h3 className="settings-view__heading">{t('settings.theme')}</h3>
      <div className="settings-view__theme-choices">
        {choices.map((choice) => (
          <button
            key={choice.value}
            type="button"
            className={choice.value === theme ? 'settings-view__theme-btn active' : 'settings-view__theme-btn'}
            aria-pressed={choice.value === theme}
            onClick={() => setTheme(choice.value)}
          >
            <span className="settings-view__theme-icon" aria-hidden="true">
              {choice.icon}
            </span>
            <span>{choice.label}</span>
          </button>
        ))}
      </div>
    </Card>
  );
}
