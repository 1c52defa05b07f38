#include "platform/gtk_message_box.h"

namespace kestrova::platform {

GtkWidget* new_message_box(GtkWindow* parent, const MessageOptions& options) {
    GtkMessageType type = GTK_MESSAGE_INFO;
    if (options.kind == MessageKind::Warning) type = GTK_MESSAGE_WARNING;
    if (options.kind == MessageKind::Error) type = GTK_MESSAGE_ERROR;
    if (options.buttons != MessageButtons::Ok && options.kind == MessageKind::Info) type = GTK_MESSAGE_QUESTION;
    GtkButtonsType buttons = GTK_BUTTONS_OK;
    if (options.buttons == MessageButtons::OkCancel) buttons = GTK_BUTTONS_OK_CANCEL;
    if (options.buttons == MessageButtons::YesNo) buttons = GTK_BUTTONS_YES_NO;
    GtkWidget* box =
        gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type, buttons, "%s",
                               options.message.c_str());
    if (options.title) gtk_window_set_title(GTK_WINDOW(box), options.title->c_str());
    return box;
}

bool is_affirmative(int response) { return response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES; }

}  // namespace kestrova::platform
