#pragma once
// What the GTK callbacks of the window share; they reach it through user_data.
#include <webkit2/webkit2.h>

#include <deque>
#include <string>
#include <string_view>

#include "platform/app_context.h"
#include "platform/invoke_router.h"

namespace kestrova::platform {

// The window's own protocol; the page's origin is kOrigin.
inline constexpr std::string_view kScheme = "kestrova";
inline constexpr std::string_view kOrigin = "kestrova://localhost";

// One call of the page waiting for its turn.
struct PendingCall {
    std::string message;
    JSCContext* js;
    WebKitScriptMessageReply* reply;
};

struct DesktopState {
    DesktopState(const AppContext& context, Shell& shell) : context(context), shell(shell) {}

    const AppContext& context;
    Shell& shell;
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
    std::deque<PendingCall> calls;
    bool draining = false;
    bool closing = false;       // the page was asked to close
    guint page_close_wait = 0;  // the timeout while the page is asked to close
    bool page_left = false;     // the page posted every call it made as it went
    guint calls_wait = 0;       // the timeout for that word once the page closed
    bool page_ended = false;    // the page's web process has ended
    bool window_closed = false;
};

}  // namespace kestrova::platform
