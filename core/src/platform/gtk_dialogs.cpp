#include "platform/gtk_dialogs.h"

#include <filesystem>

#include "platform/gtk_message_box.h"

namespace kestrova::platform {
namespace {

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const auto& f : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// A folder opens the chooser there; a file path also proposes its name.
void apply_default_path(GtkFileChooser* chooser, const std::optional<std::string>& path, bool propose_name) {
    if (!path || path->empty()) return;
    std::filesystem::path p(*path);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
        gtk_file_chooser_set_current_folder(chooser, p.c_str());
        return;
    }
    if (p.has_parent_path() && p.is_absolute()) gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
    if (propose_name) gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
}

std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
    std::vector<std::string> out;
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    for (GSList* it = files; it != nullptr; it = it->next) {
        out.emplace_back(static_cast<char*>(it->data));
        g_free(it->data);
    }
    g_slist_free(files);
    return out;
}

}  // namespace

Result<std::vector<std::string>> GtkDialogs::open(const OpenOptions& options) {
    const auto action = options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* native =
        gtk_file_chooser_native_new(options.title ? options.title->c_str() : nullptr, parent_, action, nullptr, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_select_multiple(chooser, options.multiple);
    add_filters(chooser, options.filters);
    apply_default_path(chooser, options.default_path, false);
    std::vector<std::string> paths;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native)) == GTK_RESPONSE_ACCEPT) paths = chosen_paths(chooser);
    g_object_unref(native);
    return paths;
}

Result<std::optional<std::string>> GtkDialogs::save(const SaveOptions& options) {
    GtkFileChooserNative* native = gtk_file_chooser_native_new(options.title ? options.title->c_str() : nullptr,
                                                               parent_, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    add_filters(chooser, options.filters);
    apply_default_path(chooser, options.default_path, true);
    std::optional<std::string> path;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native)) == GTK_RESPONSE_ACCEPT) {
        auto paths = chosen_paths(chooser);
        if (!paths.empty()) path = paths.front();
    }
    g_object_unref(native);
    return path;
}

Result<bool> GtkDialogs::message(const MessageOptions& options) {
    GtkWidget* box = new_message_box(parent_, options);
    const int response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return is_affirmative(response);
}

}  // namespace kestrova::platform
