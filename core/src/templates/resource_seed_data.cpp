#include "templates/resource_seed_data.h"

namespace kestrova::templates {

const std::vector<KnowledgeEntry>& knowledge_entries() {
    static const std::vector<KnowledgeEntry> entries{
        {"VN-RPT::2026-06-30::01_ATLD::ATLD-PERIODIC-1", "SOP", "[Placeholder] Quy trình lập báo cáo ATVSLĐ định kỳ",
         "SOP-ATLD-BC", 300},
        {"VN-RPT::2026-06-30::01_ATLD::ATLD-PERIODIC-1", "GUIDE",
         "[Placeholder] Hướng dẫn nộp báo cáo ATVSLĐ (Sở LĐTBXH, Sở Y tế)", "GUIDE-ATLD-BC", 310},
        {"VN-RPT::2026-06-30::01_ATLD::ATLD-PERIODIC-1", "FAQ", "[Placeholder] FAQ — Hạn nộp báo cáo ATVSLĐ hàng năm",
         "FAQ-ATLD-BC", 320},
        {"VN-RPT::2026-06-30::05_PCCC::FIRE-PERIODIC-1", "SOP", "[Placeholder] Quy trình kiểm tra PCCC định kỳ",
         "SOP-PCCC-KT", 300},
        {"VN-RPT::2026-06-30::05_PCCC::FIRE-PERIODIC-1", "GUIDE", "[Placeholder] Hướng dẫn lập sổ theo dõi PCCC",
         "GUIDE-PCCC-SO", 310},
        {"VN-RPT::2026-06-30::05_PCCC::FIRE-PERIODIC-1", "FAQ", "[Placeholder] FAQ — Hồ sơ PCCC cần lưu trữ",
         "FAQ-PCCC-01", 320},
        {"VN-RPT::2026-06-30::03_MOI TRUONG::ENV-PERIODIC-1", "SOP",
         "[Placeholder] Quy trình quản lý chất thải nguy hại", "SOP-MT-CTNH", 300},
        {"VN-RPT::2026-06-30::03_MOI TRUONG::ENV-PERIODIC-1", "GUIDE",
         "[Placeholder] Hướng dẫn phân loại và lưu trữ CTNH", "GUIDE-MT-PL", 310},
        {"VN-RPT::2026-06-30::03_MOI TRUONG::ENV-PERIODIC-1", "FAQ", "[Placeholder] FAQ — Hợp đồng xử lý CTNH",
         "FAQ-MT-01", 320},
        {"VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1", "SOP", "[Placeholder] Quy trình đào tạo ATVSLĐ", "SOP-VSLD-DT",
         300},
        {"VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1", "GUIDE", "[Placeholder] Hướng dẫn lập kế hoạch đào tạo ATVSLĐ",
         "GUIDE-VSLD-KH", 310},
        {"VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1", "FAQ", "[Placeholder] FAQ — Nội dung đào tạo bắt buộc",
         "FAQ-VSLD-01", 320},
        {"VN-ZEL-AUDIT::2026-07-01::ATVSLD::001", "SOP", "[Placeholder] SOP audit ATVSLĐ — chuẩn bị hồ sơ",
         "SOP-AUDIT-ATVSLD", 300},
        {"VN-ZEL-AUDIT::2026-07-01::ATVSLD::001", "GUIDE", "[Placeholder] Hướng dẫn đánh giá checklist ATVSLĐ",
         "GUIDE-AUDIT-ATVSLD", 310},
        {"VN-ZEL-AUDIT::2026-07-01::ATVSLD::001", "FAQ", "[Placeholder] FAQ — Phân biệt Đạt / Một phần / Không đạt",
         "FAQ-AUDIT-PF", 320},
        {"VN-ZEL-AUDIT::2026-07-01::FIRE::001", "SOP", "[Placeholder] SOP audit PCCC — kiểm tra hiện trường",
         "SOP-AUDIT-PCCC", 300},
        {"VN-ZEL-AUDIT::2026-07-01::FIRE::001", "GUIDE", "[Placeholder] Hướng dẫn ghi nhận phát hiện PCCC",
         "GUIDE-AUDIT-PCCC", 310},
        {"VN-ZEL-AUDIT::2026-07-01::FIRE::001", "FAQ", "[Placeholder] FAQ — Bằng chứng PCCC tối thiểu",
         "FAQ-AUDIT-PCCC", 320},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-A::001", "SOP", "[Placeholder] SOP chuẩn bị hồ sơ tổng hợp — Labor & Ethic",
         "SOP-LABOR-SEC-A", 300},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-A::001", "GUIDE", "[Placeholder] Hướng dẫn audit nhóm A — tài liệu tổng hợp",
         "GUIDE-LABOR-SEC-A", 310},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-A::001", "FAQ", "[Placeholder] FAQ — Giấy phép & đăng ký kinh doanh cần có",
         "FAQ-LABOR-SEC-A", 320},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-B::001", "SOP", "[Placeholder] SOP quản lý hồ sơ lao động — BSCI section B",
         "SOP-LABOR-SEC-B", 300},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-B::001", "GUIDE", "[Placeholder] Hướng dẫn lập danh sách CNV & hợp đồng LĐ",
         "GUIDE-LABOR-SEC-B", 310},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-B::001", "FAQ", "[Placeholder] FAQ — Lao động trẻ em & thời gian làm thêm",
         "FAQ-LABOR-SEC-B", 320},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-C::001", "SOP", "[Placeholder] SOP công đoàn cơ sở — thành lập & hoạt động",
         "SOP-LABOR-SEC-C", 300},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-C::001", "GUIDE", "[Placeholder] Hướng dẫn lưu biên bản họp công đoàn",
         "GUIDE-LABOR-SEC-C", 310},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-C::001", "FAQ", "[Placeholder] FAQ — Quyền tự do kết hợp & đối thoại",
         "FAQ-LABOR-SEC-C", 320},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-D::001", "SOP", "[Placeholder] SOP hệ thống quản lý trách nhiệm xã hội",
         "SOP-LABOR-SEC-D", 300},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-D::001", "GUIDE", "[Placeholder] Hướng dẫn Ban trách nhiệm xã hội & CSR",
         "GUIDE-LABOR-SEC-D", 310},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-D::001", "FAQ", "[Placeholder] FAQ — Chính sách đạo đức & khiếu nại",
         "FAQ-LABOR-SEC-D", 320},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-E::001", "SOP", "[Placeholder] SOP lao động nước ngoài — giấy phép & hồ sơ",
         "SOP-LABOR-SEC-E", 300},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-E::001", "GUIDE", "[Placeholder] Hướng dẫn chính sách nhập cư nội bộ",
         "GUIDE-LABOR-SEC-E", 310},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-E::001", "FAQ", "[Placeholder] FAQ — Giấy phép lao động cho người NN",
         "FAQ-LABOR-SEC-E", 320},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-F::001", "SOP", "[Placeholder] SOP đánh giá nhà thầu / NCC",
         "SOP-LABOR-SEC-F", 300},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-F::001", "GUIDE", "[Placeholder] Hướng dẫn hợp đồng & cam kết nhà thầu",
         "GUIDE-LABOR-SEC-F", 310},
        {"VN-LABOR-ETHIC::2026-07-01::SEC-F::001", "FAQ", "[Placeholder] FAQ — Trách nhiệm ZEL của nhà thầu phụ",
         "FAQ-LABOR-SEC-F", 320},
    };
    return entries;
}

const std::vector<SectionCrossLink>& section_cross_links() {
    static const std::vector<SectionCrossLink> links{
        {"SEC-A",
         {{"VN-RPT::2026-06-30::Ho so ZEL::ZEL-FILE-PERIODIC-1", "ZEL_VN_AUDIT",
           "↔ ZEL VN Audit — Báo cáo AT-VSLD hàng năm (pháp luật VN)"}}},
        {"SEC-B",
         {{"VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1", "ZEL_VN_AUDIT",
           "↔ ZEL VN Audit — Báo cáo y tế cơ sở (pháp luật VN)"},
          {"VN-ZEL-AUDIT::2026-07-01::ATVSLD::001", "ZEL_VN_AUDIT", "↔ ZEL VN Audit — Checklist ATVSLĐ hiện trường"}}},
        {"SEC-C",
         {{"VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1", "ZEL_VN_AUDIT",
           "↔ ZEL VN Audit — Hồ sơ y tế / lao động (tham chiếu VSLD)"}}},
        {"SEC-D",
         {{"VN-ZEL-AUDIT::2026-07-01::WORKPLACE::001", "ZEL_VN_AUDIT", "↔ ZEL VN Audit — Môi trường làm việc"},
          {"VN-ZEL-AUDIT::2026-07-01::EMERGENCY::001", "ZEL_VN_AUDIT", "↔ ZEL VN Audit — Ứng phó khẩn cấp"}}},
        {"SEC-E",
         {{"VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1", "ZEL_VN_AUDIT",
           "↔ ZEL VN Audit — Hồ sơ y tế (tham chiếu lao động NN)"}}},
        {"SEC-F",
         {{"VN-ZEL-AUDIT::2026-07-01::CONTRACTOR::001", "ZEL_VN_AUDIT", "↔ ZEL VN Audit — Quản lý nhà thầu / NCC"}}},
    };
    return links;
}

const std::vector<ExplicitCrossLink>& explicit_cross_links() {
    static const std::vector<ExplicitCrossLink> links{
        {"VN-ZEL-AUDIT::2026-07-01::ATVSLD::001",
         {{"VN-LABOR-ETHIC::2026-07-01::SEC-B::001", "LABOR_ETHIC", "↔ Labor & Ethic — Tài liệu lao động (nhóm B)"}}},
        {"VN-ZEL-AUDIT::2026-07-01::CONTRACTOR::001",
         {{"VN-LABOR-ETHIC::2026-07-01::SEC-F::001", "LABOR_ETHIC", "↔ Labor & Ethic — Nhà thầu / NCC (nhóm F)"}}},
        {"VN-RPT::2026-06-30::02_VSLD::VSLD-PERIODIC-1",
         {{"VN-LABOR-ETHIC::2026-07-01::SEC-B::001", "LABOR_ETHIC", "↔ Labor & Ethic — Danh sách CNV (nhóm B)"}}},
    };
    return links;
}

}  // namespace kestrova::templates
