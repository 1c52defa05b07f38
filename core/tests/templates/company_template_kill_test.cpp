// Saving a company template killed at any moment: after the next open the library has its
// old templates and links, or the new template with its link and whole file, and no file
// without its row.
#include <gtest/gtest.h>

#include "kill_table.h"
#include "templates/template_fixture.h"

namespace kestrova::testing {
namespace {

class CompanyTemplateKilled : public TemplateFixture {};

TEST_F(CompanyTemplateKilled, LeavesTheOldTemplatesOrTheNewOneWithItsLinkAndFile) {
    // Each run from the same ids and time, so that every run that finishes stores the same.
    int ids = 0;
    env.services.new_id = [&ids] { return "00000000-0000-4000-8000-" + std::to_string(100000000000 + ++ids); };
    env.services.now = [] { return fixed_instant(); };
    const std::string library = add_library("COMPANY", "VN_LAW");
    set("active_library_id", library);
    add_requirement(library, "K");
    const auto save = [&](const std::filesystem::path& source) {
        return call("cmd_save_company_template",
                    args({{"input", json::Value(json::Object{{"stable_key", "K"}, {"source_path", source.string()}})}}));
    };
    write_file(env.root.path() / "kept.docx", "kept");
    ASSERT_TRUE(save(env.root.path() / "kept.docx").ok);
    const auto source = env.root.path() / "Biên bản.docx";
    write_file(source, large_bytes(48 << 20));
    conn.reset();  // no connection is carried across a fork
    KillTable(env, from_the_same_counters(std::tie(ids), [&] { (void)save(source); }),
              {"templates", "requirement_templates"}, {"templates"})
        .check();
}

}  // namespace
}  // namespace kestrova::testing
