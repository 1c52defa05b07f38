#include "platform/gtk_window_icon.h"

#include "platform/threads.h"

namespace kestrova::platform {
namespace {

constexpr int kIconSize = 32;

// The logo scaled to the icon's size; null when it does not decode.
GdkPixbuf* decode_icon(const std::string& png) {
    GdkPixbuf* icon = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    const auto* bytes = reinterpret_cast<const guchar*>(png.data());
    if (gdk_pixbuf_loader_write(loader, bytes, png.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
        if (GdkPixbuf* logo = gdk_pixbuf_loader_get_pixbuf(loader)) {
            icon = gdk_pixbuf_scale_simple(logo, kIconSize, kIconSize, GDK_INTERP_BILINEAR);
        }
    } else {
        gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
    return icon;
}

struct PendingIcon {
    GWeakRef window;
    GdkPixbuf* icon = nullptr;
};

// On the main loop. A window already shown keeps the icon it had then, so it gets its own.
gboolean set_icon(gpointer data) {
    auto* pending = static_cast<PendingIcon*>(data);
    if (pending->icon != nullptr) {
        gtk_window_set_default_icon(pending->icon);
        if (gpointer window = g_weak_ref_get(&pending->window)) {
            gtk_window_set_icon(GTK_WINDOW(window), pending->icon);
            g_object_unref(window);
        }
        g_object_unref(pending->icon);
    }
    g_weak_ref_clear(&pending->window);
    delete pending;
    return G_SOURCE_REMOVE;
}

}  // namespace

void set_window_icon_soon(GtkWindow* window, const std::optional<std::string>& png) {
    if (!png) return;
    auto* pending = new PendingIcon;
    g_weak_ref_init(&pending->window, window);
    auto started = spawn_detached(kWorkerStack, [pending, png = *png] {
        pending->icon = decode_icon(png);
        g_idle_add(set_icon, pending);
    });
    if (!started) {
        pending->icon = decode_icon(*png);
        set_icon(pending);
    }
}

}  // namespace kestrova::platform
