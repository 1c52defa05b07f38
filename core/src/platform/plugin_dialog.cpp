#include "json/writer.h"
#include "platform/normalise_path.h"
#include "platform/plugin_standins.h"

namespace kestrova::platform {
namespace {

using commands::Args;

std::vector<FileFilter> read_filters(const json::Value& v) {
    std::vector<FileFilter> out;
    if (v.is_null()) return out;
    for (const auto& record : v.as_array())
        out.push_back({record.as_array()[0].as_string(), commands::text_list(record.as_array()[1])});
    return out;
}

std::string path_or_null(const std::optional<std::string>& path) {
    json::Writer w;
    if (path) w.string(*path);
    else w.null();
    return w.take();
}

Error unknown_variant(std::string_view key, const std::string& value, std::string_view expected) {
    return error("invalid args `" + std::string(key) + "` for command `plugin:dialog|message`: unknown variant `" +
                 value + "`, expected one of " + std::string(expected));
}

}  // namespace

Result<std::string> dialog_open(PluginState& state, const Args& args) {
    OpenOptions options{args.opt_text(0), args.opt_text(1), args.opt_bool(2).value_or(false),
                        args.opt_bool(3).value_or(false), read_filters(args.at(4))};
    auto chosen = state.dialogs.open(options);
    if (!chosen) return chosen.take_error();
    json::Writer w;
    if (chosen->empty()) {
        w.null();
    } else if (options.multiple) {
        w.begin_array();
        for (const auto& path : *chosen) w.string(path);
        w.end_array();
    } else {
        w.string(chosen->front());
    }
    return w.take();
}

Result<std::string> dialog_save(PluginState& state, const Args& args) {
    state.save_grant.reset();
    SaveOptions options{args.opt_text(0), args.opt_text(1), read_filters(args.at(2))};
    auto chosen = state.dialogs.save(options);
    if (!chosen) return chosen.take_error();
    if (*chosen) {
        auto normalised = normalise_path(**chosen);
        if (normalised) state.save_grant = std::move(*normalised);
    }
    return path_or_null(*chosen);
}

Result<std::string> dialog_message(PluginState& state, const Args& args) {
    MessageOptions options;
    options.message = args.text(0);
    options.title = args.opt_text(1);
    if (auto kind = args.opt_text(2)) {
        if (*kind == "info") options.kind = MessageKind::Info;
        else if (*kind == "warning") options.kind = MessageKind::Warning;
        else if (*kind == "error") options.kind = MessageKind::Error;
        else return unknown_variant("kind", *kind, "`info`, `warning`, `error`");
    }
    if (auto buttons = args.opt_text(3)) {
        if (*buttons == "ok") options.buttons = MessageButtons::Ok;
        else if (*buttons == "ok_cancel") options.buttons = MessageButtons::OkCancel;
        else if (*buttons == "yes_no") options.buttons = MessageButtons::YesNo;
        else return unknown_variant("buttons", *buttons, "`ok`, `ok_cancel`, `yes_no`");
    }
    auto answer = state.dialogs.message(options);
    if (!answer) return answer.take_error();
    return std::string(*answer ? "true" : "false");
}

}  // namespace kestrova::platform
