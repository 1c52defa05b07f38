import { Button } from '../../components/Button';
import { useI18n } from '../../i18n/useI18n';

export function LegacyRepairBanner({ busy, onRepair }: { busy: boolean; onRepair: () => void }) {
  const { pickLabel } = useI18n();
  return (
    <div className="checklist-legacy" role="status">
      <span>
        {pickLabel(
          'Phiên FULL cũ chỉ có hiện trường — chưa có phiên pháp lý đi kèm.',
          'Legacy FULL session is site-only — no linked legal session yet.',
        )}
      </span>
      <Button size="sm" variant="primary" loading={busy} onClick={onRepair}>
        {pickLabel('Tạo phiên pháp lý', 'Create legal session')}
      </Button>
    </div>
  );
}
