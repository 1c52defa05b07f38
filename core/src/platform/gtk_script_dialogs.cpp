#include "platform/gtk_script_dialogs.h"

#include "platform/gtk_message_box.h"

namespace kestrova::platform {
namespace {

void on_alert_closed(GtkDialog* box, int, gpointer) { gtk_widget_destroy(GTK_WIDGET(box)); }

// The page waits until the dialog is closed; the box answers it later.
void on_confirm_answered(GtkDialog* box, int response, gpointer data) {
    auto* dialog = static_cast<WebKitScriptDialog*>(data);
    webkit_script_dialog_confirm_set_confirmed(dialog, is_affirmative(response));
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
    gtk_widget_destroy(GTK_WIDGET(box));
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto* parent = static_cast<GtkWindow*>(data);
    const auto type = webkit_script_dialog_get_dialog_type(dialog);
    if (type != WEBKIT_SCRIPT_DIALOG_ALERT && type != WEBKIT_SCRIPT_DIALOG_CONFIRM) return FALSE;
    MessageOptions options;
    options.message = webkit_script_dialog_get_message(dialog);
    if (type == WEBKIT_SCRIPT_DIALOG_ALERT) {
        GtkWidget* box = new_message_box(parent, options);
        g_signal_connect(box, "response", G_CALLBACK(on_alert_closed), nullptr);
        gtk_widget_show(box);
        return TRUE;
    }
    options.buttons = MessageButtons::OkCancel;
    GtkWidget* box = new_message_box(parent, options);
    g_signal_connect(box, "response", G_CALLBACK(on_confirm_answered), webkit_script_dialog_ref(dialog));
    gtk_widget_show(box);
    return TRUE;
}

}  // namespace

void connect_script_dialogs(WebKitWebView* view, GtkWindow* parent) {
    g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), parent);
}

}  // namespace kestrova::platform
