#include "commands/dispatcher.h"

#include <algorithm>

#include "commands/open_store.h"
#include "json/writer.h"

namespace kestrova::commands {

CommandEntry command(std::string_view name, Store store, Result<std::string> (*body)(CommandContext& ctx)) {
    auto read = [body](const Payload&) -> Result<ReadyCall> { return ReadyCall(body); };
    return {name, store == Store::Opens, std::move(read), &json::field_shapes<NoArgs>};
}

CommandTable::CommandTable(std::vector<CommandEntry> entries) : entries_(std::move(entries)) {
    std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

const CommandEntry* CommandTable::find(std::string_view name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const CommandEntry& e, std::string_view n) { return e.name < n; });
    return it != entries_.end() && it->name == name ? &*it : nullptr;
}

std::optional<Reply> invoke_handler(const CommandTable& table, const Services& services, std::string_view name,
                                    const Payload& payload) {
    const CommandEntry* entry = table.find(name);
    if (entry == nullptr) return std::nullopt;

    auto call = entry->read(payload);
    if (!call) return Reply{false, call.error_text()};

    CommandContext ctx{services};
    std::optional<db::Db> db;
    if (entry->opens_store) {
        auto opened = open_store(services);
        if (!opened) return Reply{false, opened.error_text()};
        db.emplace(std::move(*opened));
        ctx.db = &*db;
    }
    auto result = (*call)(ctx);
    db.reset();  // closed before the reply is sent
    if (!result) return Reply{false, result.error_text()};
    return Reply{true, std::move(*result)};
}

std::string not_found_text(std::string_view name) { return "Command " + std::string(name) + " not found"; }

Result<std::string> reply_text(const std::string& text) {
    json::Writer w;
    w.string(text);
    return w.take();
}

Result<std::string> reply_opt_text(Result<std::optional<std::string>> text) {
    if (!text) return text.take_error();
    if (!*text) return reply_null();
    return reply_text(**text);
}

}  // namespace kestrova::commands
