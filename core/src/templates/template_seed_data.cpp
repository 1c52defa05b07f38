#include "templates/template_seed_data.h"

#include <cstdio>

namespace kestrova::templates {
namespace {

// The reference template BM.AT.001.
constexpr std::string_view kBM_AT_001 =
    "BIỂU MẪU THAM KHẢO — BM.AT.001\n"
    "Kế hoạch huấn luyện An toàn, vệ sinh lao động\n"
    "\n"
    "(Công ty: _______________________)\n"
    "(Năm: ______)\n"
    "\n"
    "1. Mục tiêu huấn luyện\n"
    "2. Đối tượng tham gia (nhóm 1–6)\n"
    "3. Nội dung / thời lượng theo 44/2016/NĐ-CP\n"
    "4. Lịch tổ chức\n"
    "5. Ngân sách, cơ sở vật chất\n"
    "6. Người phụ trách\n"
    "\n"
    "— Mẫu tham khảo Brellum / Ostrel —\n"
    "Phiên bản pilot v2.7 — thay bằng file Word trong pack chính thức.\n";

// The reference template BM.AT.002.
constexpr std::string_view kBM_AT_002 =
    "BIỂU MẪU THAM KHẢO — BM.AT.002\n"
    "Danh sách học viên huấn luyện ATVSLĐ\n"
    "\n"
    "STT | Họ tên | Chức danh | Nhóm AT | Khóa | Ngày | Chữ ký\n"
    "----+--------+-----------+---------+------+------+--------\n"
    "  1 |        |           |         |      |      |\n"
    "\n"
    "— Mẫu tham khảo Brellum — pilot v2.7\n";

// The reference template BM.AT.003.
constexpr std::string_view kBM_AT_003 =
    "BIỂU MẪU THAM KHẢO — BM.AT.003\n"
    "Biên bản huấn luyện An toàn, vệ sinh lao động\n"
    "\n"
    "Thời gian: ___/___/______  Địa điểm: ___________________\n"
    "Giảng viên: ___________________  Số học viên: ______\n"
    "\n"
    "Nội dung đã huấn luyện:\n"
    "................................................................\n"
    "\n"
    "Kết quả / nhận xét:\n"
    "................................................................\n"
    "\n"
    "Người chủ trì          Người ghi biên bản\n"
    "(Ký, ghi rõ họ tên)    (Ký, ghi rõ họ tên)\n"
    "\n"
    "— Mẫu tham khảo Brellum — pilot v2.7\n";

// Every stable key of a section's numbers, each with the same codes.
struct AuditLinkGroup {
    std::string_view section;
    std::vector<int> numbers;
    std::vector<std::string_view> codes;
};

std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

std::vector<int> atvsld_numbers() {
    std::vector<int> out{1};
    for (int n : range(3, 11)) out.push_back(n);
    return out;
}

std::string audit_key(std::string_view section, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return "VN-ZEL-AUDIT::2026-07-01::" + std::string(section) + "::" + digits;
}

std::vector<TemplateSeedLink> build_audit_links() {
    const std::vector<AuditLinkGroup> groups{
        {"ATVSLD", atvsld_numbers(), {"F001", "F002", "F005", "F006", "F007", "F011", "F012"}},
        {"CONTRACTOR", range(1, 2), {"F010"}},
        {"ATVSV", range(1, 4), {"F005"}},
        {"TRAINING", range(1, 10), {"F007-HL", "F008-HL", "F009-HL", "F013", "F014", "F015", "FXXX-KH-HL"}},
        {"CERT", range(1, 5), {"F017-KB"}},
        {"MACHINERY", range(1, 14), {"F009", "F010"}},
        {"CSE", range(1, 2), {"F010"}},
        {"CHEM", range(1, 9), {"F042", "F043", "F048", "F049", "F050", "F051", "F052", "F061", "F066"}},
        {"PPE", range(1, 6), {"F037-PPE", "F038"}},
        {"ACCIDENT", range(1, 6), {"F019", "F020", "F021", "F022", "F023"}},
        {"FIRE", range(1, 20), {"F018"}},
        {"EMERGENCY", range(1, 4), {"F016", "F018"}},
        {"WORKPLACE", range(1, 5), {"F009"}},
        {"HEALTH", range(1, 16), {"F017", "F025", "F027", "F028", "F029", "F031"}},
        {"ENV", range(1, 21), {"F052"}},
    };
    std::vector<TemplateSeedLink> links;
    for (const auto& group : groups)
        for (int number : group.numbers) links.push_back({audit_key(group.section, number), group.codes});
    return links;
}

}  // namespace

const std::vector<ReferenceTemplate>& reference_templates() {
    static const std::vector<ReferenceTemplate> templates{
        {"BM.AT.001", "Kế hoạch huấn luyện ATVSLĐ", "ATVSLD", "REFERENCE", "WORD", "ATVSLD/BM.AT.001.txt", kBM_AT_001},
        {"BM.AT.002", "Danh sách học viên huấn luyện", "ATVSLD", "REFERENCE", "EXCEL", "ATVSLD/BM.AT.002.txt",
         kBM_AT_002},
        {"BM.AT.003", "Biên bản huấn luyện ATVSLĐ", "ATVSLD", "REFERENCE", "WORD", "ATVSLD/BM.AT.003.txt", kBM_AT_003},
    };
    return templates;
}

const std::vector<TemplateSeedLink>& reference_template_links() {
    static const std::vector<TemplateSeedLink> links{
        {"VN-RPT::2026-06-30::01_ATLD::ATLD-RECORD-5", {"BM.AT.001", "BM.AT.002", "BM.AT.003"}},
        {"VN-RPT::2026-06-30::Ho so ZEL::ZEL-FILE-ADHOC-16", {"BM.AT.001", "BM.AT.002", "BM.AT.003"}},
    };
    return links;
}

const std::vector<TemplateSeedLink>& zel_audit_template_links() {
    static const std::vector<TemplateSeedLink> links = build_audit_links();
    return links;
}

}  // namespace kestrova::templates
