#pragma once
// The dialog plug-in's native dialogs in the window: file choosers and message
// boxes, each run to its answer in a nested main loop.
#include <gtk/gtk.h>

#include "platform/dialogs.h"

namespace kestrova::platform {

class GtkDialogs : public Dialogs {
public:
    // The parent is set once the window exists.
    void set_parent(GtkWindow* parent) { parent_ = parent; }

    Result<std::vector<std::string>> open(const OpenOptions& options) override;
    Result<std::optional<std::string>> save(const SaveOptions& options) override;
    Result<bool> message(const MessageOptions& options) override;

private:
    GtkWindow* parent_ = nullptr;
};

}  // namespace kestrova::platform
