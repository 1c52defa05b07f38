#pragma once
// The one door from the page into the core: a command name, its arguments, one
// JSON reply or one error text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/args.h"
#include "database/sqlite.h"
#include "base/services.h"

namespace kestrova::commands {

struct CommandContext {
    const Services& services;
    // Open for the length of the call when the command touches stored data.
    db::Db* db = nullptr;
};

// A body answers compact JSON text, or one error text.
using CommandBody = Result<std::string> (*)(const Args& args, CommandContext& ctx);

struct CommandEntry {
    std::string_view name;
    std::vector<FieldSpec> args;
    bool opens_store;
    CommandBody body;
};

// The commands, sorted by name for an exact, allocation-free lookup.
class CommandTable {
public:
    explicit CommandTable(std::vector<CommandEntry> entries);
    const CommandEntry* find(std::string_view name) const;
    const std::vector<CommandEntry>& entries() const { return entries_; }

private:
    std::vector<CommandEntry> entries_;
};

struct Reply {
    bool ok;
    // The JSON value on success, the error text on failure.
    std::string body;
};

// Runs the named command. No value when no command bears the name: the shell
// then refuses the call with not_found_text.
std::optional<Reply> invoke_handler(const CommandTable& table, const Services& services, std::string_view name,
                                    const Payload& payload);

std::string not_found_text(std::string_view name);

// A reply for commands that answer nothing.
inline Result<std::string> reply_null() { return std::string("null"); }
Result<std::string> reply_text(const std::string& text);
Result<std::string> reply_opt_text(const std::optional<std::string>& text);

}  // namespace kestrova::commands
