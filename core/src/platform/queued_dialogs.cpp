#include "platform/queued_dialogs.h"

namespace kestrova::platform {
namespace {

Error misfit(std::string_view command) {
    return error("the queued dialog answer does not fit " + std::string(command));
}

}  // namespace

Result<json::Value> QueuedDialogs::next(std::string_view command) {
    if (answers_.empty()) return error("no dialog answer queued for " + std::string(command));
    json::Value answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

Result<std::vector<std::string>> QueuedDialogs::open(const OpenOptions&) {
    constexpr std::string_view command = "plugin:dialog|open";
    auto answer = next(command);
    if (!answer) return answer.take_error();
    std::vector<std::string> paths;
    if (answer->is_string()) {
        paths.push_back(answer->as_string());
    } else if (answer->is_array()) {
        for (const auto& item : answer->as_array()) {
            if (!item.is_string()) return misfit(command);
            paths.push_back(item.as_string());
        }
    } else if (!answer->is_null()) {
        return misfit(command);
    }
    return paths;
}

Result<std::optional<std::string>> QueuedDialogs::save(const SaveOptions&) {
    constexpr std::string_view command = "plugin:dialog|save";
    auto answer = next(command);
    if (!answer) return answer.take_error();
    if (answer->is_null()) return std::optional<std::string>();
    if (!answer->is_string()) return misfit(command);
    return std::optional<std::string>(answer->as_string());
}

Result<bool> QueuedDialogs::message(const MessageOptions& options) {
    constexpr std::string_view command = "plugin:dialog|message";
    if (options.buttons == MessageButtons::Ok) return true;
    auto answer = next(command);
    if (!answer) return answer.take_error();
    if (!answer->is_bool()) return misfit(command);
    return answer->as_bool();
}

}  // namespace kestrova::platform
