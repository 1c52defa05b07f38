#include "platform/gtk_setup.h"

#include <thread>

#include "platform/screenshot_tour.h"
#include "platform/threads.h"

namespace kestrova::platform {
namespace {

// On the main loop: the flag goes to whatever page the view shows now, if the
// view still exists; the outcome is dropped.
gboolean set_tour_flag(gpointer data) {
    auto* ref = static_cast<GWeakRef*>(data);
    if (gpointer view = g_weak_ref_get(ref)) {
        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), kTourScript.data(),
                                            static_cast<gssize>(kTourScript.size()), nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
        g_object_unref(view);
    }
    g_weak_ref_clear(ref);
    delete ref;
    return G_SOURCE_REMOVE;
}

}  // namespace

Status setup_app(const std::vector<std::string>& args, DesktopState& state) {
    if (!wants_screenshot_tour(args) || state.view == nullptr) return {};
    auto* ref = new GWeakRef;
    g_weak_ref_init(ref, state.view);
    auto started = spawn_detached(kWorkerStack, [ref] {
        std::this_thread::sleep_for(kTourDelay);
        g_idle_add(set_tour_flag, ref);
    });
    if (!started) {
        g_weak_ref_clear(ref);
        delete ref;
        return error("failed to spawn thread: " + started.error_text());
    }
    return {};
}

}  // namespace kestrova::platform
