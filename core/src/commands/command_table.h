#pragma once
#include "commands/dispatcher.h"

namespace kestrova::commands {

// Every command the program serves; each subsystem contributes its entries.
CommandTable make_command_table();

// The entries of each subsystem.
std::vector<CommandEntry> database_commands();
std::vector<CommandEntry> library_commands();
std::vector<CommandEntry> pack_commands();
std::vector<CommandEntry> template_commands();
std::vector<CommandEntry> finding_commands();
std::vector<CommandEntry> feedback_commands();
std::vector<CommandEntry> campaign_commands();
std::vector<CommandEntry> evidence_commands();
std::vector<CommandEntry> session_commands();
std::vector<CommandEntry> evidence_view_commands();
std::vector<CommandEntry> trend_commands();
std::vector<CommandEntry> wizard_commands();
std::vector<CommandEntry> package_commands();
std::vector<CommandEntry> backup_commands();
std::vector<CommandEntry> demo_commands();

}  // namespace kestrova::commands
