#pragma once
// SIGTERM and SIGINT close the main window as its close button does, so that the
// program ends on the same path and writes its exit backup.
#include <gtk/gtk.h>

namespace kestrova::platform {

// Takes both signals from construction on. While this lives, further signals are
// absorbed, so that one sent during the exit backup does not cut it short.
class StopSignals {
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The window that a signal closes while the main loop runs.
    void closes(GtkWindow* window) { window_ = window; }
    // A signal was taken before the main loop ran: the program ends without running it.
    bool came_early() const { return came_early_; }

private:
    static gboolean on_signal(gpointer self);

    GtkWindow* window_ = nullptr;
    bool came_early_ = false;
    bool closed_ = false;
    guint term_source_;
    guint int_source_;
};

}  // namespace kestrova::platform
