#include "library/legal_refs.h"

#include <gtest/gtest.h>

#include "library/unicode_case.h"

using namespace kestrova::library;

namespace {

TEST(LibraryLegalRefs, Decree06Citations) {
    struct Case {
        const char* text;
        bool cites;
    } cases[] = {
        {"06/2021/NĐ-CP", true},
        {"Decree No. 06/2021/ND-CP", true},
        {"Phụ lục III, NĐ 06", true},
        {"NĐ 06 năm 2021", true},
        {"Circular No. 06/2021", true},
        {"NGHỊ ĐỊNH 06 về quản lý", true},
        {"06 / 2021 / NĐ-CP", true},
        {"06/2021/Nđ-cp", true},
        {"nđ06 /21", true},
        {"ND 06/2021", false},
        {"Thông tư 06/2021/TT-BXD", false},
        {"Nghị định 60/2021/NĐ-CP", false},
        {"NĐ 06", false},
        {"39/2016/NĐ-CP", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_decree06_citation(c.text), c.cites) << c.text;
    EXPECT_EQ(drop_decree06_references({"Nghị định 06/2021/NĐ-CP về xây dựng", "39/2016/NĐ-CP (Điều 5)", "NĐ 06/2021"}),
              std::vector<std::string>{"39/2016/NĐ-CP (Điều 5)"});
}

TEST(LibraryLegalRefs, CodesOfReferences) {
    struct Case {
        const char* text;
        const char* normalized;
        const char* link;
    } cases[] = {
        {"  39/2016/nđ-cp; ghi chú", "39/2016/Nđ-CP", "39/2016/nđ-cp; ghi chú"},
        {";39/2016/NĐ-CP,", "39/2016/NĐ-CP", ";39/2016/NĐ-CP"},
        {"Luật ATVSLĐ, Điều 76", "LUậT", "Luật ATVSLĐ"},
        {"39/2016/NĐ-CP (Điều 5)", "39/2016/NĐ-CP", "39/2016/NĐ-CP"},
        {"\u00a0QCVN 18:2021/BXD\nmục 2", "QCVN", "QCVN 18:2021/BXD"},
        {";;", "", ";;"},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_ref_code(c.text), c.normalized) << c.text;
        EXPECT_EQ(reference_link_code(c.text), c.link) << c.text;
    }
}

TEST(LibraryUnicode, FullLowerCaseAndWhiteSpace) {
    struct Case {
        const char* text;
        const char* lower;
    } cases[] = {
        {"NĐ-CP", "nđ-cp"},
        {"ĐIỀU KHOẢN ỨNG PHÓ SỰ CỐ", "điều khoản ứng phó sự cố"},
        {"ẮẰẲẴẶ ỄỆ ỠỢ ỰỲỴỶỸ", "ắằẳẵặ ễệ ỡợ ựỳỵỷỹ"},
        {"ΣΑΛΑΜΙ Ωmega КИРИЛЛИЦА", "σαλαμι ωmega кириллица"},
        {"İstanbul", "i\u0307stanbul"},
        {"ÀÉÎÕÜ ÇÑ ASCII 123 _%", "àéîõü çñ ascii 123 _%"},
        {"\xff\xfe broken", "\xff\xfe broken"},
    };
    for (const auto& c : cases) EXPECT_EQ(to_lower(c.text), c.lower) << c.text;
    EXPECT_EQ(trim_unicode_space("\u3000\u00a0 x y\t\u2028"), "x y");
    EXPECT_EQ(remove_unicode_space("06 /\u20092021"), "06/2021");
    EXPECT_EQ(first_word("QCVN\u00a018"), "QCVN");
}

}  // namespace
