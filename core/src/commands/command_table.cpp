#include "commands/command_table.h"

namespace kestrova::commands {

CommandTable make_command_table() {
    std::vector<CommandEntry> all;
    for (auto group : {database_commands(), library_commands(), pack_commands(), template_commands(), finding_commands(),
                       session_commands(), evidence_view_commands(), feedback_commands()})
        for (auto& entry : group) all.push_back(std::move(entry));
    for (auto& entry : campaign_commands()) all.push_back(std::move(entry));
    for (auto& entry : evidence_commands()) all.push_back(std::move(entry));
    for (auto& entry : trend_commands()) all.push_back(std::move(entry));
    for (auto& entry : wizard_commands()) all.push_back(std::move(entry));
    for (auto& entry : package_commands()) all.push_back(std::move(entry));
    for (auto& entry : backup_commands()) all.push_back(std::move(entry));
    for (auto& entry : demo_commands()) all.push_back(std::move(entry));
    return CommandTable(std::move(all));
}

}  // namespace kestrova::commands
