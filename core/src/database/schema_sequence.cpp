#include "database/schema.h"

namespace kestrova::database {
namespace {

using Step = Status (*)(db::Db&);

// The order carries the dependencies: additions follow the steps that create
// their tables, and the answer rewrite comes before the construction back-fill.
constexpr Step kSteps[] = {
    create_core_tables,
    create_library_tables,
    create_feedback_content_tables,
    create_template_tables,
    migrate_evidence_tables,
    create_requirement_resources_table,
    create_session_snapshots_table,
    create_construction_tables,
    migrate_programs_campaigns,
    unify_response_values,
    create_findings_tables,
    add_late_columns,
    create_assessment_indexes,
};

}  // namespace

Status bring_schema_up_to_date(db::Db& conn, const Services& services) {
    for (Step step : kSteps) KV_TRY(step(conn));
    // A failed count counts as empty; the back-fill never fails the open.
    auto count = count_construction_findings(conn);
    if (!count || *count == 0) (void)backfill_construction_findings(conn, services);
    return {};
}

}  // namespace kestrova::database
