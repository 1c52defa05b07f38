#include "package/evidence_selection.h"

namespace kestrova::package {

std::string_view evidence_mode_name(EvidenceMode mode) { return record::choices_of<EvidenceMode>().name_of(mode); }

SelectedIds selected_id_set(const std::optional<std::vector<std::string>>& ids) {
    if (!ids) return {};
    return SelectedIds(ids->begin(), ids->end());
}

bool is_failing_or_no_response(const std::optional<std::string>& response) {
    return response && (*response == "NO" || *response == "FAIL" || *response == "PARTIAL");
}

bool evidence_mode_matches(EvidenceMode mode, const SelectedIds& selected, const evidence::SessionEvidenceRow& row) {
    switch (mode) {
        case EvidenceMode::None: return false;
        case EvidenceMode::All: return true;
        case EvidenceMode::FailOnly: return is_failing_or_no_response(row.response);
        case EvidenceMode::Selected: return !selected.empty() && selected.contains(row.id);
    }
    return false;
}

std::vector<std::reference_wrapper<const evidence::SessionEvidenceRow>> filter_export_evidence(
    const std::vector<evidence::SessionEvidenceRow>& rows, EvidenceMode mode, const SelectedIds& selected) {
    std::vector<std::reference_wrapper<const evidence::SessionEvidenceRow>> kept;
    for (const auto& row : rows)
        if (evidence_mode_matches(mode, selected, row)) kept.emplace_back(row);
    return kept;
}

}  // namespace kestrova::package
