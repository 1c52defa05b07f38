/* The baseline of the window start bench: a bare WebKitGTK window of the program's title
   and size that shows a small page with one line of text where the home view's greeting
   stands. Painted as the program paints where no GPU render node exists. Usage: bare_window */
#include <dirent.h>
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char kPage[] =
    "<!doctype html><html><head><meta charset='utf-8'><title>Kestrova</title></head>"
    "<body style='margin:0;font-family:sans-serif'>"
    "<h1 style='position:absolute;left:260px;top:70px;margin:0;font-size:24px'>Good morning</h1>"
    "</body></html>";

static gboolean has_gpu_render_node(void) {
    DIR* dir = opendir("/dev/dri");
    if (dir == NULL) return FALSE;
    gboolean found = FALSE;
    for (struct dirent* entry = readdir(dir); entry != NULL && !found; entry = readdir(dir)) {
        found = strncmp(entry->d_name, "renderD", 7) == 0;
    }
    closedir(dir);
    return found;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    WebKitSettings* settings = webkit_settings_new();
    if (!has_gpu_render_node()) {
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    GtkWidget* view = webkit_web_view_new_with_settings(settings);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, NULL);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Kestrova");
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 820);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
