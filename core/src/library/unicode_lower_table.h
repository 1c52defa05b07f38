#pragma once
// The Unicode 14.0 simple lower-case mapping as runs of code points.
#include <cstdint>
#include <span>

namespace kestrova::library {

// Code points first..last, every `stride`-th one, map to themselves + delta.
struct LowerRun {
    char32_t first;
    char32_t last;
    int32_t delta;
    uint32_t stride;
};

// Sorted by `first`; the runs do not overlap.
std::span<const LowerRun> lower_case_runs();

}  // namespace kestrova::library
