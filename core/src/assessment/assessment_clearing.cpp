#include "assessment/assessment_clearing.h"

namespace kestrova::assessment {

Status delete_all_assessment_rows(const db::Db& conn) {
    for (const char* sql : {"DELETE FROM construction_actions", "DELETE FROM construction_findings",
                            "DELETE FROM responses", "DELETE FROM sessions", "DELETE FROM campaigns",
                            "DELETE FROM programs"}) {
        KV_TRY(conn.execute(sql));
    }
    return {};
}

}  // namespace kestrova::assessment
