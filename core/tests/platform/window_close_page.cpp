// The window's close, driven by window_close_page.sh under Xvfb: the main window as the program
// opens it, closed as the window manager closes it once its page has loaded. The program's
// argument names the case:
//   (none)           a beforeunload listener of the page creates a session, which must be stored
//                    before the main loop ends;
//   crashed          the page's web process ended before the close;
//   crashed-leaving  it ends once the page closed, before the page said its last calls are posted.
// Nothing more can come from a page whose process is gone: the main loop must end before the
// window would give up on a silent page. The program ends with 0 when its case holds, 1 otherwise.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_table.h"
#include "json/reader.h"
#include "lib/system_services.h"
#include "platform/app_context.h"
#include "platform/assets.h"
#include "platform/base_dirs.h"
#include "platform/gtk_dialogs.h"
#include "platform/gtk_window.h"
#include "platform/gtk_window_close.h"
#include "platform/invoke_router.h"
#include "platform/page_scripts.h"
#include "platform/plugins.h"
#include "platform/threads.h"

namespace {

using namespace kestrova;
using namespace kestrova::platform;
using Clock = std::chrono::steady_clock;

constexpr const char* kSessionName = "Lưu khi đóng cửa sổ";

// When the page's web process ends, if at all.
enum class Crash { None, BeforeClose, WhileLeaving };

struct Case {
    std::string_view name;
    Crash crash;
    std::string listener;  // goes in beside the front end's own once the page has loaded
};

std::vector<Case> cases() {
    return {
        {"", Crash::None, R"JS(
  window.addEventListener('beforeunload', () => {
    window.__KESTROVA_INVOKE__('cmd_create_session',
      { name: ')JS" + std::string(kSessionName) + R"JS(', periodLabel: '2026-12', frameworkId: 'ZEL_VN_AUDIT' });
  });
)JS"},
        {"crashed", Crash::BeforeClose, ""},
        // The page's word that its last calls are posted never leaves it.
        {"crashed-leaving", Crash::WhileLeaving, "const channel = window.webkit.messageHandlers." +
                                                     std::string(kMessageHandler) + R"JS(;
  const post = channel.postMessage.bind(channel);
  channel.postMessage = (message) => (message === ')JS" + std::string(kPageLeftMessage) +
                                                     R"JS(' ? new Promise(() => {}) : post(message));
)JS"},
    };
}

// The page has started once it is loaded.
std::string listening_script(const Case& test_case) {
    return R"JS(
  if (typeof window.__KESTROVA_INVOKE__ !== 'function' || document.readyState !== 'complete')
    throw new Error('not loaded yet');
  (() => {)JS" + test_case.listener +
           R"JS(})();
  true;
)JS";
}

bool session_stored(const DesktopState& state) {
    auto args = json::parse_arguments("{}");
    const commands::Reply sessions =
        route_call(state.shell, "cmd_list_sessions", *args, Caller{state.context.window.label, true});
    return sessions.ok && sessions.body.find(kSessionName) != std::string::npos;
}

struct Run {
    DesktopState* state;
    Case test_case;
    std::string script;
    std::optional<Clock::time_point> close_asked;
};

void ask_close(Run& run) {
    run.close_asked = Clock::now();
    gtk_window_close(run.state->window);
}

// The test acts once WebKit's signal handlers are over.
gboolean close_now(gpointer data) {
    ask_close(*static_cast<Run*>(data));
    return G_SOURCE_REMOVE;
}

gboolean end_page_process(gpointer data) {
    webkit_web_view_terminate_web_process(static_cast<Run*>(data)->state->view);
    return G_SOURCE_REMOVE;
}

void on_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) { g_idle_add(close_now, data); }

void on_page_closed(WebKitWebView*, gpointer data) { g_idle_add(end_page_process, data); }

void start_case(Run& run) {
    WebKitWebView* view = run.state->view;
    switch (run.test_case.crash) {
    case Crash::None:
        ask_close(run);
        break;
    case Crash::BeforeClose:
        g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_process_ended), &run);
        webkit_web_view_terminate_web_process(view);
        break;
    case Crash::WhileLeaving:
        // After the window's own handler, which starts its wait for the page's word.
        g_signal_connect(view, "close", G_CALLBACK(on_page_closed), &run);
        ask_close(run);
        break;
    }
}

gboolean try_listen(gpointer data);

void on_listening(GObject* view, GAsyncResult* result, gpointer data) {
    auto* run = static_cast<Run*>(data);
    GError* failure = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &failure);
    if (value == nullptr) {
        g_error_free(failure);
        g_timeout_add(200, try_listen, run);
        return;
    }
    g_object_unref(value);
    start_case(*run);
}

gboolean try_listen(gpointer data) {
    auto* run = static_cast<Run*>(data);
    webkit_web_view_evaluate_javascript(run->state->view, run->script.c_str(), -1, nullptr, nullptr, nullptr,
                                        on_listening, run);
    return G_SOURCE_REMOVE;
}

gboolean give_up(gpointer) {
    std::fprintf(stderr, "the window did not close within 600 s\n");
    std::_Exit(1);
}

// The window gives up on a silent page after one of these bounds, counted from the close request
// on; a timeout of whole seconds may fire a little early, so a close that waited for one took at
// least that bound less a second.
bool closed_before_bounds(Clock::duration took) {
    return took < std::chrono::seconds(std::min(kPageCloseWaitSeconds, kPageLeftWaitSeconds) - 1);
}

}  // namespace

int main(int argc, char** argv) {
    auto services = system_services();
    services.shipped_catalog_file = [](std::string_view name) { return get_asset("/catalog/" + std::string(name)); };
    std::optional<AppContext> context;
    auto built = run_on_thread(kContextStack, [&context] { context.emplace(build_app_context()); });
    if (!built || !gtk_init_check(&argc, &argv)) return 1;
    const std::string_view name = argc > 1 ? argv[1] : "";
    const auto all = cases();
    const auto found = std::find_if(all.begin(), all.end(), [name](const Case& c) { return c.name == name; });
    if (found == all.end()) {
        std::fprintf(stderr, "no case named %s\n", argv[1]);
        return 1;
    }

    const commands::CommandTable commands = commands::make_command_table();
    GtkDialogs dialogs;
    PluginState plugins(services, context->scope, system_base_dirs(), dialogs);
    Shell shell{commands, services, context->acl, plugins};
    DesktopState state{*context, shell};
    open_main_window(state, plugins.dirs);

    Run run{&state, *found, listening_script(*found), std::nullopt};
    g_timeout_add(500, try_listen, &run);
    g_timeout_add_seconds(600, give_up, nullptr);
    gtk_main();
    if (!run.close_asked) {
        std::printf("the main loop ended before the close was asked\n");
        return 1;
    }
    const auto took = Clock::now() - *run.close_asked;
    std::printf("closed %.2f s after the close was asked\n", std::chrono::duration<double>(took).count());
    if (run.test_case.crash == Crash::None) {
        const bool stored = session_stored(state);
        std::printf("session stored on beforeunload: %s\n", stored ? "yes" : "no");
        return stored ? 0 : 1;
    }
    const bool quick = closed_before_bounds(took);
    std::printf("closed before the bound for a silent page: %s\n", quick ? "yes" : "no");
    return quick ? 0 : 1;
}
