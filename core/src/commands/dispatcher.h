#pragma once
// The one door from the page into the core: a command name, its arguments, one
// JSON reply or one error text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"
#include "commands/args.h"
#include "database/sqlite.h"
#include "json/record_shapes.h"

namespace kestrova::commands {

struct CommandContext {
    const Services& services;
    // Open for the length of the call when the command touches stored data.
    db::Db* db = nullptr;
};

// Whether a command opens the store for the length of the call.
enum class Store { Opens, Untouched };

// A body takes its command's argument record and answers compact JSON text, or one error text.
template <class A>
using Body = Result<std::string> (*)(const A& args, CommandContext& ctx);

// A body with its arguments read, waiting for the store.
using ReadyCall = std::function<Result<std::string>(CommandContext& ctx)>;

struct CommandEntry {
    std::string_view name;
    bool opens_store;
    // Reads the call's arguments into the command's argument record; the call it
    // answers runs the body with them.
    std::function<Result<ReadyCall>(const Payload&)> read;
    // The argument record's fields; the records they carry are added to `carried`.
    std::vector<json::FieldShape> (*arg_shapes)(json::Shapes& carried);
};

// The table entry of a command whose arguments are the described record A.
template <record::Described A>
CommandEntry command(std::string_view name, Store store, Body<A> body) {
    auto read = [name, body](const Payload& payload) -> Result<ReadyCall> {
        KV_ASSIGN(A args, read_args<A>(payload, name));
        return ReadyCall([body, args = std::move(args)](CommandContext& ctx) { return body(args, ctx); });
    };
    return {name, store == Store::Opens, std::move(read), &json::field_shapes<A>};
}

// The table entry of a command without arguments.
CommandEntry command(std::string_view name, Store store, Result<std::string> (*body)(CommandContext& ctx));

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
// A text, or null when there is none.
Result<std::string> reply_opt_text(Result<std::optional<std::string>> text);

}  // namespace kestrova::commands
