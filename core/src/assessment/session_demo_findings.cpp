#include "assessment/session_demo_findings.h"

#include <array>
#include <string_view>

#include "assessment/construction_sync.h"
#include "assessment/response_store.h"

namespace kestrova::assessment {
namespace {

struct DemoItem {
    std::string_view key_suffix;
    std::string_view response;
    std::string_view assignee;
    std::string_view due_date;
    std::string_view priority;
    std::string_view action_notes;
};

constexpr std::string_view kLegalKeyPrefix = "VN-CONST-LEGAL::2026-07-03-construction-v2-sourced::";
constexpr std::string_view kSiteKeyPrefix = "VN-CONST-SITE::2026-07-03-construction-v2-sourced::";

constexpr std::array<DemoItem, 3> kLegalItems{{
    {"PROJ-APPR::006", "FAIL", "PM dự án", "2026-08-15", "HIGH",
     "Thiếu GCN thẩm duyệt PCCC thiết kế cơ sở — bổ sung hồ sơ trình duyệt."},
    {"ATLD-MGMT::273", "PARTIAL", "Trưởng phòng ZEL", "2026-07-20", "MEDIUM",
     "Kế hoạch tổng hợp AT–SK–MT chưa cập nhật giai đoạn thi công mới."},
    {"ATLD-EQUIP::189", "FAIL", "QS thiết bị", "2026-07-10", "CRITICAL",
     "Danh mục TB YCNT thiếu biên bản kiểm định cẩu tháp."},
}};

constexpr std::array<DemoItem, 3> kSiteItems{{
    {"SITE-WORK::048", "FAIL", "CHT hiện trường", "2026-07-08", "CRITICAL",
     "Làm việc trên cao: lan can tạm chưa lắp đủ tầng 12."},
    {"SITE-EQUIP::138", "FAIL", "Kỹ thuật cơ giới", "2026-07-12", "HIGH",
     "Cẩu tháp: nhật ký kiểm tra hàng ngày không đầy đủ 3 ngày gần nhất."},
    {"SITE-FIRE::454", "PARTIAL", "PCCC công trường", "2026-07-18", "MEDIUM",
     "Bình chữa cháy tầng hầm hết hạn kiểm định."},
}};

Status seed_items(const db::Db& conn, const Services& services, const std::string& session_id,
                  std::string_view key_prefix, const std::array<DemoItem, 3>& items) {
    for (const DemoItem& item : items) {
        const std::string key = std::string(key_prefix) + std::string(item.key_suffix);
        KV_TRY(save_response(conn, services, session_id, key, std::string(item.response), std::nullopt));
        ActionPlan plan{std::string(item.assignee), std::string(item.due_date), std::string(item.priority),
                        std::string(item.action_notes)};
        KV_TRY(save_action_plan(conn, services, session_id, key, plan));
    }
    return {};
}

}  // namespace

Status seed_demo_findings(const db::Db& conn, const Services& services, const std::string& session_id,
                          const std::string& framework_id) {
    if (framework_id == kConstructionLegal) return seed_items(conn, services, session_id, kLegalKeyPrefix, kLegalItems);
    if (framework_id == kConstructionSite) return seed_items(conn, services, session_id, kSiteKeyPrefix, kSiteItems);
    return {};
}

}  // namespace kestrova::assessment
