// The window's close, driven by window_close_page.sh under Xvfb: the main window as the program
// opens it, its page given a beforeunload listener that creates a session, then closed as the
// window manager closes it. The call the page made on beforeunload must be stored before the
// main loop ends: the program ends with 0 when the session is there, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "commands/command_table.h"
#include "json/reader.h"
#include "lib/system_services.h"
#include "platform/app_context.h"
#include "platform/assets.h"
#include "platform/base_dirs.h"
#include "platform/gtk_dialogs.h"
#include "platform/gtk_window.h"
#include "platform/invoke_router.h"
#include "platform/plugins.h"
#include "platform/threads.h"

namespace {

using namespace kestrova;
using namespace kestrova::platform;

constexpr const char* kSessionName = "Lưu khi đóng cửa sổ";

// The page has started once it is loaded; the listener goes in beside the front end's own.
constexpr const char* kLeaveScript = R"JS(
  if (typeof window.__KESTROVA_INVOKE__ !== 'function' || document.readyState !== 'complete')
    throw new Error('not loaded yet');
  window.addEventListener('beforeunload', () => {
    window.__KESTROVA_INVOKE__('cmd_create_session',
      { name: 'Lưu khi đóng cửa sổ', periodLabel: '2026-12', frameworkId: 'ZEL_VN_AUDIT' });
  });
  true;
)JS";

struct Run {
    DesktopState* state;
    bool close_asked = false;
};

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
    run->close_asked = true;
    gtk_window_close(run->state->window);
}

gboolean try_listen(gpointer data) {
    auto* run = static_cast<Run*>(data);
    webkit_web_view_evaluate_javascript(run->state->view, kLeaveScript, -1, nullptr, nullptr, nullptr, on_listening,
                                        run);
    return G_SOURCE_REMOVE;
}

gboolean give_up(gpointer) {
    std::fprintf(stderr, "the window did not close within 600 s\n");
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    auto services = system_services();
    services.shipped_catalog_file = [](std::string_view name) { return get_asset("/catalog/" + std::string(name)); };
    std::optional<AppContext> context;
    auto built = run_on_thread(kContextStack, [&context] { context.emplace(build_app_context()); });
    if (!built || !gtk_init_check(&argc, &argv)) return 1;

    const commands::CommandTable commands = commands::make_command_table();
    GtkDialogs dialogs;
    PluginState plugins(services, context->scope, system_base_dirs(), dialogs);
    Shell shell{commands, services, context->acl, plugins};
    DesktopState state{*context, shell};
    open_main_window(state, plugins.dirs);

    Run run{&state};
    g_timeout_add(500, try_listen, &run);
    g_timeout_add_seconds(600, give_up, nullptr);
    gtk_main();

    auto args = json::parse_arguments("{}");
    const commands::Reply sessions =
        route_call(shell, "cmd_list_sessions", *args, Caller{state.context.window.label, true});
    const bool stored = sessions.ok && sessions.body.find(kSessionName) != std::string::npos;
    std::printf("close asked: %s; session stored on beforeunload: %s\n", run.close_asked ? "yes" : "no",
                stored ? "yes" : "no");
    return run.close_asked && stored ? 0 : 1;
}
