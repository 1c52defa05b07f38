#include "platform/gtk_stop_signals.h"

#include <glib-unix.h>
#include <signal.h>

namespace kestrova::platform {

StopSignals::StopSignals()
    : term_source_(g_unix_signal_add(SIGTERM, on_signal, this)), int_source_(g_unix_signal_add(SIGINT, on_signal, this)) {}

StopSignals::~StopSignals() {
    g_source_remove(term_source_);
    g_source_remove(int_source_);
}

// Destroying the window ends the main loop through its "destroy" handler, as a close does.
gboolean StopSignals::on_signal(gpointer self) {
    auto* signals = static_cast<StopSignals*>(self);
    if (gtk_main_level() == 0 || signals->window_ == nullptr) {
        signals->came_early_ = true;
    } else if (!signals->closed_) {
        signals->closed_ = true;
        gtk_widget_destroy(GTK_WIDGET(signals->window_));
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace kestrova::platform
