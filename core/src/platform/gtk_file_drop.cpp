#include "platform/gtk_file_drop.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/file_drop_script.h"

namespace kestrova::platform {
namespace {

// One drag over the view: the paths come with the data WebKit asks for while the
// drag moves, the point with the drop; whichever comes second sends the event.
struct DropWatch {
    explicit DropWatch(WebKitWebView* view) : view(view) {}

    WebKitWebView* view;
    gulong hook = 0;
    GdkDragContext* context = nullptr;  // referenced while held
    std::optional<std::vector<std::string>> paths;
    std::optional<std::pair<double, double>> point;

    void forget() {
        if (context) g_object_unref(context);
        context = nullptr;
        paths.reset();
        point.reset();
    }
    void follow(GdkDragContext* drag) {
        if (drag == context) return;
        forget();
        context = GDK_DRAG_CONTEXT(g_object_ref(drag));
    }
    void send_when_complete() {
        if (!paths || !point) return;
        if (!paths->empty()) {
            const std::string script = file_drop_call(*paths, point->first, point->second);
            webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        forget();
    }
};

std::vector<std::string> local_paths(GtkSelectionData* data) {
    std::vector<std::string> paths;
    gchar** uris = gtk_selection_data_get_uris(data);
    for (gchar** uri = uris; uri && *uri; ++uri) {
        gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
        if (path) paths.emplace_back(path);
        g_free(path);
    }
    g_strfreev(uris);
    return paths;
}

void on_data_received(GtkWidget*, GdkDragContext* drag, gint, gint, GtkSelectionData* data, guint, guint,
                      gpointer user) {
    auto* watch = static_cast<DropWatch*>(user);
    if (gtk_selection_data_get_data_type(data) != gdk_atom_intern_static_string("text/uri-list")) return;
    watch->follow(drag);
    watch->paths = local_paths(data);
    watch->send_when_complete();
}

// Runs before WebKit's own handler of the drop, which stops the signal there.
gboolean on_drop(GSignalInvocationHint*, guint, const GValue* params, gpointer user) {
    auto* watch = static_cast<DropWatch*>(user);
    if (g_value_get_object(&params[0]) != static_cast<gpointer>(watch->view)) return TRUE;
    auto* drag = GDK_DRAG_CONTEXT(g_value_get_object(&params[1]));
    // Widget pixels are viewport pixels scaled by the page's zoom.
    const double zoom = webkit_web_view_get_zoom_level(watch->view);
    watch->follow(drag);
    watch->point = std::pair{g_value_get_int(&params[2]) / zoom, g_value_get_int(&params[3]) / zoom};
    watch->send_when_complete();
    return TRUE;
}

void on_destroy(GtkWidget*, gpointer user) {
    auto* watch = static_cast<DropWatch*>(user);
    g_signal_remove_emission_hook(g_signal_lookup("drag-drop", GTK_TYPE_WIDGET), watch->hook);
    watch->forget();
    delete watch;
}

}  // namespace

void watch_file_drops(WebKitWebView* view) {
    auto* watch = new DropWatch(view);
    watch->hook = g_signal_add_emission_hook(g_signal_lookup("drag-drop", GTK_TYPE_WIDGET), 0, on_drop, watch, nullptr);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data_received), watch);
    g_signal_connect(view, "destroy", G_CALLBACK(on_destroy), watch);
}

}  // namespace kestrova::platform
