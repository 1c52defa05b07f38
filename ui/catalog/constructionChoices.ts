// The choices a construction assessment is made of: its type, mode, inspection template,
// campaign objective and the free scope fields.

export interface AssessmentTypeChoice {
  id: 'LEGAL' | 'SITE' | 'FULL';
  labelVi: string;
  labelEn: string;
  icon: string;
}

export const assessmentTypes: readonly AssessmentTypeChoice[] = [
  { id: 'LEGAL', labelVi: 'Hồ sơ pháp lý', labelEn: 'Legal Documentation', icon: '📋' },
  { id: 'SITE', labelVi: 'Kiểm tra hiện trường', labelEn: 'Site Inspection', icon: '\u{1F3D7}\u{FE0F}' },
  { id: 'FULL', labelVi: 'Đầy đủ (Pháp lý + Hiện trường)', labelEn: 'Full (Legal + Site)', icon: '📑' },
];

export const assessmentModes: readonly {
  id: string;
  labelVi: string;
  labelEn: string;
  description_vi: string;
  description_en: string;
}[] = [
  {
    id: 'NORMAL',
    labelVi: 'Bình thường',
    labelEn: 'Normal',
    description_vi: 'Đánh giá mới hoàn toàn',
    description_en: 'Fresh assessment from scratch',
  },
  {
    id: 'FOLLOW_UP',
    labelVi: 'Theo dõi',
    labelEn: 'Follow-up',
    description_vi: 'Kiểm tra lại các hạng mục chưa đạt từ đợt trước',
    description_en: 'Re-check non-compliant items from previous assessment',
  },
  {
    id: 'REASSESSMENT',
    labelVi: 'Đánh giá lại',
    labelEn: 'Re-assessment',
    description_vi: 'Đánh giá toàn bộ lại (ví dụ: khi chuyển giai đoạn)',
    description_en: 'Full re-assessment (e.g., stage transition)',
  },
];

export interface InspectionTemplate {
  id: string;
  labelVi: string;
  labelEn: string;
  descriptionVi: string;
  descriptionEn: string;
  applicableTo: readonly string[];
  filterCategories?: readonly string[];
  filterParts?: readonly string[];
}

// The first is the default and the fallback for an unknown id. Fire safety also keeps the
// legal catalog's fire documents, so a legal checklist is not emptied by it.
export const inspectionTemplates: readonly InspectionTemplate[] = [
  {
    id: 'FULL_CHECKLIST',
    labelVi: 'Danh sách kiểm tra đầy đủ',
    labelEn: 'Full Checklist',
    descriptionVi: 'Toàn bộ hạng mục theo giai đoạn',
    descriptionEn: 'All items for the current stage',
    applicableTo: ['LEGAL', 'SITE', 'FULL'],
  },
  {
    id: 'WORKING_AT_HEIGHT',
    labelVi: 'Làm việc trên cao',
    labelEn: 'Working at Height',
    descriptionVi: 'Kiểm tra chuyên đề làm việc trên cao',
    descriptionEn: 'Specialized working at height inspection',
    applicableTo: ['SITE'],
    filterCategories: ['SITE-WORK'],
  },
  {
    id: 'SCAFFOLD',
    labelVi: 'Giàn giáo',
    labelEn: 'Scaffold',
    descriptionVi: 'Kiểm tra chuyên đề giàn giáo',
    descriptionEn: 'Scaffold inspection checklist',
    applicableTo: ['SITE'],
    filterCategories: ['SITE-WORK'],
  },
  {
    id: 'EXCAVATION',
    labelVi: 'Đào đất / Hố móng',
    labelEn: 'Excavation',
    descriptionVi: 'Kiểm tra an toàn đào đất, hố móng',
    descriptionEn: 'Excavation safety inspection',
    applicableTo: ['SITE'],
    filterCategories: ['SITE-PILE', 'SITE-STRUCT'],
  },
  {
    id: 'CRANE_LIFTING',
    labelVi: 'Cẩu / Nâng hạ',
    labelEn: 'Crane & Lifting',
    descriptionVi: 'Kiểm tra thiết bị nâng, cẩu tháp, cẩu bánh xích',
    descriptionEn: 'Crane and lifting equipment inspection',
    applicableTo: ['SITE'],
    filterCategories: ['SITE-EQUIP'],
  },
  {
    id: 'FIRE_SAFETY',
    labelVi: 'Phòng cháy chữa cháy',
    labelEn: 'Fire Safety',
    descriptionVi: 'Kiểm tra PCCC công trường',
    descriptionEn: 'Site fire safety inspection',
    applicableTo: ['SITE', 'LEGAL'],
    filterCategories: ['SITE-FIRE', 'ATLD-PCCC', 'FIRE-DOC'],
  },
  {
    id: 'MEP',
    labelVi: 'Cơ điện (MEP)',
    labelEn: 'MEP',
    descriptionVi: 'Kiểm tra hệ thống cơ điện',
    descriptionEn: 'Mechanical, Electrical, Plumbing inspection',
    applicableTo: ['SITE'],
    filterCategories: ['SITE-EQUIP'],
  },
  {
    id: 'CONFINED_SPACE',
    labelVi: 'Không gian hạn chế',
    labelEn: 'Confined Space',
    descriptionVi: 'Kiểm tra làm việc trong không gian hạn chế',
    descriptionEn: 'Confined space work inspection',
    applicableTo: ['SITE'],
    filterCategories: ['SITE-WORK'],
  },
  {
    id: 'ELECTRICAL',
    labelVi: 'An toàn điện',
    labelEn: 'Electrical Safety',
    descriptionVi: 'Kiểm tra an toàn điện công trường',
    descriptionEn: 'Electrical safety inspection',
    applicableTo: ['SITE'],
    filterCategories: ['SITE-EQUIP'],
  },
];

export const campaignObjectives: readonly { id: string; labelVi: string; labelEn: string }[] = [
  { id: 'INTERNAL', labelVi: 'Nội bộ', labelEn: 'Internal' },
  { id: 'OWNER_AUDIT', labelVi: 'Chủ đầu tư', labelEn: 'Owner audit' },
  { id: 'GOVERNMENT_INSPECTION', labelVi: 'Thanh tra', labelEn: 'Government inspection' },
  { id: 'ACCEPTANCE', labelVi: 'Nghiệm thu', labelEn: 'Acceptance' },
  { id: 'HANDOVER', labelVi: 'Bàn giao', labelEn: 'Handover' },
  { id: 'PERIODIC', labelVi: 'Định kỳ', labelEn: 'Periodic' },
];

export const scopeFields: readonly {
  key: string;
  labelVi: string;
  labelEn: string;
  placeholder_vi: string;
  placeholder_en: string;
}[] = [
  {
    key: 'area',
    labelVi: 'Khu vực',
    labelEn: 'Area',
    placeholder_vi: 'VD: Khu A, Tầng hầm',
    placeholder_en: 'e.g. Zone A, Basement',
  },
  {
    key: 'block',
    labelVi: 'Block / Tòa',
    labelEn: 'Block',
    placeholder_vi: 'VD: Block A, Tower 1',
    placeholder_en: 'e.g. Block A, Tower 1',
  },
  {
    key: 'contractor',
    labelVi: 'Nhà thầu',
    labelEn: 'Contractor',
    placeholder_vi: 'VD: Công ty ABC',
    placeholder_en: 'e.g. ABC Corp',
  },
  {
    key: 'work_package',
    labelVi: 'Gói thầu',
    labelEn: 'Work Package',
    placeholder_vi: 'VD: Gói kết cấu',
    placeholder_en: 'e.g. Structure package',
  },
  {
    key: 'trade',
    labelVi: 'Ngành nghề',
    labelEn: 'Trade',
    placeholder_vi: 'VD: MEP, Kết cấu, Hoàn thiện',
    placeholder_en: 'e.g. MEP, Structure, Finishing',
  },
  {
    key: 'floor',
    labelVi: 'Tầng',
    labelEn: 'Floor',
    placeholder_vi: 'VD: Tầng 5',
    placeholder_en: 'e.g. Floor 5',
  },
  {
    key: 'zone',
    labelVi: 'Vùng / Phân khu',
    labelEn: 'Zone',
    placeholder_vi: 'VD: Phân khu Bắc',
    placeholder_en: 'e.g. North zone',
  },
];
