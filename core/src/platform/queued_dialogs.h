#pragma once
// The dialog plug-in's answers in the browser bridge, taken in order from a queue
// that a test fills: for open a path, a list of paths or null; for save a path or
// null; for a question (OK/Cancel, Yes/No) true or false. A box with only OK
// answers true and takes nothing from the queue.
#include <deque>

#include "json/value.h"
#include "platform/dialogs.h"

namespace kestrova::platform {

class QueuedDialogs : public Dialogs {
public:
    void push(json::Value answer) { answers_.push_back(std::move(answer)); }

    Result<std::vector<std::string>> open(const OpenOptions& options) override;
    Result<std::optional<std::string>> save(const SaveOptions& options) override;
    Result<bool> message(const MessageOptions& options) override;

private:
    Result<json::Value> next(std::string_view command);
    std::deque<json::Value> answers_;
};

}  // namespace kestrova::platform
