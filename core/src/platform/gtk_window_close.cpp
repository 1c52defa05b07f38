#include "platform/gtk_window_close.h"

#include "platform/gtk_ipc.h"

namespace kestrova::platform {
namespace {

// Limits for giving up on a page that does not answer; each wait ends as soon as it does.
constexpr guint kPageCloseWaitSeconds = 10;
constexpr guint kPageLeftWaitSeconds = 10;

// Destroying the window ends the main loop through its "destroy" handler.
void destroy_window(DesktopState& state) {
    if (state.window_closed) return;
    state.window_closed = true;
    answer_queued_calls(state);
    gtk_widget_destroy(GTK_WIDGET(state.window));
}

gboolean on_page_silent(gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    state->page_close_wait = 0;
    destroy_window(*state);
    return G_SOURCE_REMOVE;
}

gboolean on_calls_in(gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    state->calls_wait = 0;
    destroy_window(*state);
    return G_SOURCE_REMOVE;
}

// The page let the window close; the calls it made on beforeunload may still be on their way.
void on_page_closed(WebKitWebView*, gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    if (state->page_close_wait == 0) return;  // window.close() of the page alone closes nothing
    g_source_remove(state->page_close_wait);
    state->page_close_wait = 0;
    // The window goes once this signal is over, not inside the view's own handler.
    if (state->page_left)
        g_idle_add(on_calls_in, state);
    else
        state->calls_wait = g_timeout_add_seconds(kPageLeftWaitSeconds, on_calls_in, state);
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    if (!state->closing && !state->window_closed) {
        state->closing = true;
        state->page_close_wait = g_timeout_add_seconds(kPageCloseWaitSeconds, on_page_silent, state);
        webkit_web_view_try_close(state->view);
    }
    return TRUE;
}

}  // namespace

void page_left(DesktopState& state) {
    if (!state.closing || state.window_closed) return;  // a reload's beforeunload
    state.page_left = true;
    if (state.calls_wait == 0) return;
    g_source_remove(state.calls_wait);
    state.calls_wait = 0;
    g_idle_add(on_calls_in, &state);
}

void close_through_page(DesktopState& state) {
    g_signal_connect(state.window, "delete-event", G_CALLBACK(on_delete), &state);
    g_signal_connect(state.view, "close", G_CALLBACK(on_page_closed), &state);
}

}  // namespace kestrova::platform
