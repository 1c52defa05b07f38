#include "platform/gtk_window_close.h"

#include "platform/gtk_ipc.h"

namespace kestrova::platform {
namespace {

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

// Nothing more comes from a page whose process has ended: a close under way stops waiting for it.
void on_page_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    state->page_ended = true;
    guint& wait = state->page_close_wait != 0 ? state->page_close_wait : state->calls_wait;
    if (wait == 0) return;  // not closing, or the window goes already
    g_source_remove(wait);
    wait = 0;
    g_idle_add(on_calls_in, state);
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    if (state->closing || state->window_closed) return TRUE;
    state->closing = true;
    if (state->page_ended) {  // no page is left to ask
        g_idle_add(on_calls_in, state);
        return TRUE;
    }
    state->page_close_wait = g_timeout_add_seconds(kPageCloseWaitSeconds, on_page_silent, state);
    webkit_web_view_try_close(state->view);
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
    g_signal_connect(state.view, "web-process-terminated", G_CALLBACK(on_page_ended), &state);
}

}  // namespace kestrova::platform
