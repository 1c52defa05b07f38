#include "evidence/evidence_file_type.h"

#include <array>

#include "library/unicode_case.h"

namespace kestrova::evidence {
namespace {

struct TypeEndings {
    const char* word;
    std::array<std::string_view, 6> endings;
};

// No ending of one word ends another, so the first match is the only one.
constexpr TypeEndings kTypes[] = {
    {"PDF", {".pdf"}},
    {"IMAGE", {".png", ".jpg", ".jpeg", ".webp", ".gif", ".bmp"}},
    {"WORD", {".doc", ".docx"}},
    {"EXCEL", {".xls", ".xlsx"}},
    {"TEXT", {".txt"}},
    {"MARKDOWN", {".md", ".markdown"}},
    {"HTML", {".htm", ".html"}},
    {"SVG", {".svg"}},
    {"VIDEO", {".mp4", ".mov", ".avi", ".webm"}},
};

}  // namespace

std::string evidence_file_type(std::string_view file_name) {
    std::string lower = library::to_lower(file_name);
    std::string_view name(lower);
    for (const auto& type : kTypes)
        for (std::string_view ending : type.endings)
            if (!ending.empty() && name.ends_with(ending)) return type.word;
    return "FILE";
}

}  // namespace kestrova::evidence
