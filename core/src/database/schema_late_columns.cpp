// The last column additions to sessions, campaigns and programs.
#include "database/schema.h"

namespace kestrova::database {
namespace {

constexpr ColumnAddition kLateColumns[] = {
    {"sessions", "assessment_type", "TEXT"},
    {"sessions", "assessment_mode_v2", "TEXT"},
    {"sessions", "template_id", "TEXT"},
    {"sessions", "scope_json", "TEXT"},
    {"sessions", "construction_stage", "TEXT"},
    {"campaigns", "objective", "TEXT"},
    {"campaigns", "construction_stage", "TEXT"},
    {"programs", "current_stage", "TEXT"},
    {"programs", "progress_pct", "REAL"},
    {"programs", "total_assessments", "INTEGER"},
};

}  // namespace

Status add_late_columns(db::Db& conn) { return add_columns_if_missing(conn, kLateColumns); }

}  // namespace kestrova::database
