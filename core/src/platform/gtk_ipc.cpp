#include "platform/gtk_ipc.h"

#include "json/reader.h"
#include "platform/gtk_window_close.h"
#include "platform/page_scripts.h"

namespace kestrova::platform {
namespace {

// {"name": "...", "args": {...}} as the invoke script sends it.
commands::Reply run_call(DesktopState& state, const std::string& message) {
    auto parsed = json::parse_arguments(message);
    if (!parsed) return {false, parsed.error_text()};
    const json::Value* name = parsed->find("name");
    const json::Value* args = parsed->find("args");
    if (name == nullptr || !name->is_string() || args == nullptr) return {false, "malformed invoke message"};
    const char* uri = webkit_web_view_get_uri(state.view);
    const bool own_page = uri != nullptr && std::string_view(uri).starts_with(std::string(kOrigin) + "/");
    return route_call(state.shell, name->as_string(), *args, Caller{state.context.window.label, own_page});
}

void answer(PendingCall& call, const commands::Reply& reply) {
    JSCValue* text = jsc_value_new_string(call.js, reply_envelope(reply).c_str());
    webkit_script_message_reply_return_value(call.reply, text);
    g_object_unref(text);
    webkit_script_message_reply_unref(call.reply);
    g_object_unref(call.js);
}

// Runs the queued calls in order; a call that opens a dialog runs a nested loop,
// during which new calls only join the queue.
gboolean drain(gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    if (state->draining) return G_SOURCE_REMOVE;
    state->draining = true;
    while (!state->calls.empty()) {
        PendingCall call = std::move(state->calls.front());
        state->calls.pop_front();
        answer(call, run_call(*state, call.message));
    }
    state->draining = false;
    return G_SOURCE_REMOVE;
}

// The page's word that it posted its last calls; the calls before it are queued already.
bool take_page_left(DesktopState& state, JSCValue* value, WebKitScriptMessageReply* reply) {
    if (!jsc_value_is_string(value)) return false;
    gchar* text = jsc_value_to_string(value);
    const bool left = kPageLeftMessage == text;
    g_free(text);
    if (!left) return false;
    JSCValue* none = jsc_value_new_null(jsc_value_get_context(value));
    webkit_script_message_reply_return_value(reply, none);
    g_object_unref(none);
    page_left(state);
    return true;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
    auto* state = static_cast<DesktopState*>(data);
    if (take_page_left(*state, value, reply)) return TRUE;
    gchar* text = jsc_value_to_string(value);
    state->calls.push_back(PendingCall{text, JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))),
                                       webkit_script_message_reply_ref(reply)});
    g_free(text);
    if (!state->draining) g_idle_add(drain, state);
    return TRUE;
}

}  // namespace

void answer_queued_calls(DesktopState& state) { drain(&state); }

void install_invoke_channel(WebKitUserContentManager* content, DesktopState* state) {
    const std::string handler(kMessageHandler);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
    g_signal_connect(content, ("script-message-with-reply-received::" + handler).c_str(), G_CALLBACK(on_message),
                     state);
    WebKitUserScript* script =
        webkit_user_script_new(window_invoke_script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

}  // namespace kestrova::platform
