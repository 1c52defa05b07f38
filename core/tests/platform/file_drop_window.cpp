// The window's native file drop, driven by file_drop_window.sh under Xvfb: a web view
// watched as the main window's is, with the page's drop guard, and beside it a drag
// source offering the files named on the command line. The page notes its drag events,
// each new point a drag is over it at, and the shell's file drop event in its title; the
// program prints the notes at each change and ends with 0 once a file drop arrived, 1 after
// 900 s without one (the script gives up on each step sooner).
// Usage: file_drop_window PATH...
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "platform/file_drop_script.h"
#include "platform/gtk_file_drop.h"

namespace {

using namespace kestrova::platform;

constexpr const char* kPage = R"(<!doctype html>
<html><head><title>[]</title></head>
<body style="margin:0"><div id="zone" style="position:fixed;inset:0">zone</div>
<script>
  const notes = [];
  const note = (text) => { notes.push(text); document.title = JSON.stringify(notes); };
  const zone = document.getElementById('zone');
  for (const type of ['dragenter', 'dragleave', 'drop']) zone.addEventListener(type, () => note(type));
  let over = '';
  zone.addEventListener('dragover', (event) => {
    event.preventDefault();
    const at = [event.clientX, event.clientY];
    if (String(at) !== over) note({ over: at });
    over = String(at);
  });
  window.addEventListener('kestrova-file-drop', (event) => note(event.detail));
</script></body></html>)";

struct Run {
    std::vector<std::string> uris;
    int status = 1;
};

void on_title(WebKitWebView* view, GParamSpec*, gpointer user) {
    const char* title = webkit_web_view_get_title(view);
    if (!title) return;
    g_print("%s\n", title);
    if (std::string(title).find("\"paths\"") != std::string::npos) {
        static_cast<Run*>(user)->status = 0;
        gtk_main_quit();
    }
}

void on_drag_data_get(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer user) {
    auto& uris = static_cast<Run*>(user)->uris;
    std::vector<gchar*> list;
    for (auto& uri : uris) list.push_back(uri.data());
    list.push_back(nullptr);
    gtk_selection_data_set_uris(data, list.data());
}

gboolean give_up(gpointer) {
    g_printerr("no file drop within 900 s\n");
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

GtkWidget* window_at(const char* title, int x, int y, int width, int height) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), title);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_window_move(GTK_WINDOW(window), x, y);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    Run run;
    for (int i = 1; i < argc; ++i) {
        gchar* uri = g_filename_to_uri(argv[i], nullptr, nullptr);
        run.uris.emplace_back(uri);
        g_free(uri);
    }

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    WebKitUserScript* guard = webkit_user_script_new(file_drop_guard().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, guard);
    webkit_user_script_unref(guard);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
    g_object_unref(content);
    watch_file_drops(view);
    g_signal_connect(view, "notify::title", G_CALLBACK(on_title), &run);
    webkit_web_view_load_html(view, kPage, "about:blank");

    GtkWidget* target = window_at("drop-target", 0, 0, 600, 400);
    gtk_container_add(GTK_CONTAINER(target), GTK_WIDGET(view));
    gtk_widget_show_all(target);

    GtkWidget* source = window_at("drag-source", 700, 0, 200, 200);
    GtkWidget* handle = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(handle), gtk_label_new("files"));
    gtk_drag_source_set(handle, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_source_add_uri_targets(handle);
    g_signal_connect(handle, "drag-data-get", G_CALLBACK(on_drag_data_get), &run);
    gtk_container_add(GTK_CONTAINER(source), handle);
    gtk_widget_show_all(source);

    g_timeout_add_seconds(900, give_up, nullptr);
    gtk_main();
    return run.status;
}
