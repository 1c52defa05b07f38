#include "platform/gtk_scheme.h"

#include <string>

#include "platform/assets.h"
#include "platform/evidence_preview_route.h"
#include "platform/gtk_state.h"

namespace kestrova::platform {
namespace {

// "kestrova://localhost/a/b?q#f" -> "/a/b?q#f".
std::string request_target(const char* uri) {
    std::string_view rest(uri);
    auto authority = rest.find("://");
    if (authority != std::string_view::npos) rest.remove_prefix(authority + 3);
    auto slash = rest.find_first_of("/?#");
    if (slash == std::string_view::npos) return "/";
    return std::string(rest.substr(slash));
}

// Runs on the main thread, as the commands do.
AssetReply answer(const std::string& target, const Services& services) {
    if (auto id = evidence_preview_id(target)) return serve_evidence_preview(services, *id);
    return serve_asset(target);
}

void serve(WebKitURISchemeRequest* request, gpointer services) {
    AssetReply reply = answer(request_target(webkit_uri_scheme_request_get_uri(request)),
                              *static_cast<const Services*>(services));
    auto* body = new std::string(std::move(reply.body));
    const auto size = static_cast<gssize>(body->size());
    // The bytes own the body from here on.
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(reply.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, reply.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", reply.content_type.c_str());
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", std::string(kOrigin).c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const Services& services) {
    const std::string scheme(kScheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, const_cast<Services*>(&services), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace kestrova::platform
