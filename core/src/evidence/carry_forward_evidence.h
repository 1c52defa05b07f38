#pragma once
// Evidence files carried forward from an answer of an earlier session to the
// answer carried into a new one: each file copied under a new id, hashed while
// copied, recorded with a CARRY_FORWARD history row. The copies of a run that
// does not keep them are removed when the carrier is dropped.
#include <filesystem>
#include <string>
#include <vector>

#include "assessment/response_row.h"
#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::evidence {

class CarriedEvidence {
public:
    explicit CarriedEvidence(const Services& services) : services_(services) {}
    CarriedEvidence(const CarriedEvidence&) = delete;
    CarriedEvidence& operator=(const CarriedEvidence&) = delete;
    ~CarriedEvidence();

    // Copies the source answer's files, newest first. A file that is missing, or
    // whose stored path lies outside the evidence folder, is passed over.
    Status carry(const db::Db& conn, const std::string& source_response_id, const assessment::ResponseRow& carried);

    // The rows naming the copies are stored for good: the copies stay.
    void keep();

private:
    const Services& services_;
    std::vector<std::filesystem::path> copies_;
    bool kept_ = false;
};

}  // namespace kestrova::evidence
