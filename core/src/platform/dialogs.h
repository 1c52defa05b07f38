#pragma once
// The native dialogs the dialog plug-in shows: GTK in the window, a queue of
// answers in the browser bridge.
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace kestrova::platform {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the dot: "zip", "pdf"
};

struct OpenOptions {
    std::optional<std::string> title;
    std::optional<std::string> default_path;
    bool multiple = false;
    bool directory = false;
    std::vector<FileFilter> filters;
};

struct SaveOptions {
    std::optional<std::string> title;
    std::optional<std::string> default_path;
    std::vector<FileFilter> filters;
};

enum class MessageKind { Info, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo };

struct MessageOptions {
    std::string message;
    std::optional<std::string> title;
    MessageKind kind = MessageKind::Info;
    MessageButtons buttons = MessageButtons::Ok;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen paths; none when cancelled.
    virtual Result<std::vector<std::string>> open(const OpenOptions& options) = 0;
    virtual Result<std::optional<std::string>> save(const SaveOptions& options) = 0;
    // True for OK or Yes.
    virtual Result<bool> message(const MessageOptions& options) = 0;
};

}  // namespace kestrova::platform
