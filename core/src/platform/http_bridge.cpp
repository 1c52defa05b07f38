#include "platform/http_bridge.h"

#include <httplib.h>

#include "json/reader.h"
#include "json/writer.h"
#include "platform/assets.h"
#include "platform/bridge_auth.h"
#include "platform/page_scripts.h"

namespace kestrova::platform {

namespace {

constexpr const char* kJson = "application/json";

std::optional<std::string> header(const httplib::Request& req, const char* name) {
    if (!req.has_header(name)) return std::nullopt;
    return req.get_header_value(name);
}

std::string json_text(std::string_view text) {
    json::Writer w;
    w.string(text);
    return w.take();
}

// Serves the body with its length known, so that it is sent as it is.
void send(httplib::Response& res, int status, std::string body, const std::string& content_type) {
    res.status = status;
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), content_type,
                             [shared](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(shared->data() + offset, std::min(length, shared->size() - offset));
                             });
}

void refuse(httplib::Response& res) { send(res, 403, json_text("forbidden"), kJson); }

// The page with the bridge script placed before its own scripts run.
std::string with_bridge_script(const std::string& html) {
    const std::string tag = R"(<script src="/__kestrova__/bridge.js"></script>)";
    auto head_end = html.find("</head>");
    if (head_end == std::string::npos) return tag + html;
    return html.substr(0, head_end) + tag + html.substr(head_end);
}

}  // namespace

struct HttpBridge::Impl {
    Impl(Shell& shell, QueuedDialogs& dialogs, MainQueue& main, std::string token, std::vector<std::string> messages)
        : shell(shell), dialogs(dialogs), main(main), token(std::move(token)), messages(std::move(messages)) {}

    Shell& shell;
    QueuedDialogs& dialogs;
    MainQueue& main;
    std::string token;
    std::vector<std::string> messages;  // used on the main queue only
    BridgeAddress address{0};  // set by bind()
    httplib::Server server;

    bool page_allowed(const httplib::Request& req) const {
        return (req.has_param("token") && same_secret(req.get_param_value("token"), token)) ||
               cookie_matches(token, header(req, "Cookie"));
    }
    bool bearer(const httplib::Request& req) const { return bearer_matches(token, header(req, "Authorization")); }

    void serve_page(const httplib::Request& req, httplib::Response& res) {
        if (!page_allowed(req)) return refuse(res);
        AssetReply asset = serve_asset(req.target);
        if (asset.content_type == "text/html") asset.body = with_bridge_script(asset.body);
        if (req.has_param("token"))
            res.set_header("Set-Cookie", std::string(kTokenCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict");
        res.set_header("Access-Control-Allow-Origin", address.origin());
        send(res, asset.status, std::move(asset.body), asset.content_type);
    }

    void serve_script(const httplib::Request& req, httplib::Response& res) {
        if (!page_allowed(req)) return refuse(res);
        send(res, 200, bridge_invoke_script(token), "text/javascript");
    }

    void serve_messages(const httplib::Request& req, httplib::Response& res) {
        if (!bearer(req)) return refuse(res);
        json::Writer w;
        bool ran = main.call([&] {
            w.begin_array();
            for (const auto& name : messages) w.string(name);
            w.end_array();
            messages.clear();
        });
        if (!ran) return send(res, 503, json_text("the bridge is stopping"), kJson);
        send(res, 200, w.take(), kJson);
    }

    void queue_answers(const httplib::Request& req, httplib::Response& res) {
        if (!bearer(req)) return refuse(res);
        auto answers = json::parse(req.body);
        if (!answers || !answers->is_array())
            return send(res, 400, json_text("expected a JSON array of dialog answers"), kJson);
        bool ran = main.call([&] {
            for (auto& answer : answers->as_array()) dialogs.push(std::move(answer));
        });
        if (!ran) return send(res, 503, json_text("the bridge is stopping"), kJson);
        send(res, 200, "null", kJson);
    }

    void invoke(const httplib::Request& req, httplib::Response& res) {
        if (!bearer(req)) return refuse(res);
        auto args = req.body.empty() ? Result<json::Value>(json::Value(json::Object{})) : json::parse(req.body);
        if (!args) return send(res, 400, json_text(args.error_text()), kJson);
        const std::string name = req.matches[1];
        commands::Reply reply{false, ""};
        bool ran = main.call([&] { reply = route_call(shell, name, *args, Caller{"main", true}); });
        if (!ran) return send(res, 503, json_text("the bridge is stopping"), kJson);
        if (reply.ok) return send(res, 200, std::move(reply.body), kJson);
        send(res, 400, json_text(reply.body), kJson);
    }

    void routes() {
        server.set_tcp_nodelay(true);
        // Idle browser connections hold up stop() for at most this long.
        server.set_keep_alive_timeout(1);
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (own_request(address, req.get_header_value("Host"), header(req, "Origin")))
                return httplib::Server::HandlerResponse::Unhandled;
            refuse(res);
            return httplib::Server::HandlerResponse::Handled;
        });
        server.Get("/__kestrova__/bridge.js", [this](const auto& req, auto& res) { serve_script(req, res); });
        server.Get("/__kestrova__/messages", [this](const auto& req, auto& res) { serve_messages(req, res); });
        server.Post("/__kestrova__/dialog-answers", [this](const auto& req, auto& res) { queue_answers(req, res); });
        server.Post("/ipc/(.+)", [this](const auto& req, auto& res) { invoke(req, res); });
        server.Get(".*", [this](const auto& req, auto& res) { serve_page(req, res); });
    }
};

HttpBridge::HttpBridge(Shell& shell, QueuedDialogs& dialogs, MainQueue& main, std::string token,
                       std::vector<std::string> messages)
    : impl_(std::make_unique<Impl>(shell, dialogs, main, std::move(token), std::move(messages))) {
    impl_->routes();
}

HttpBridge::~HttpBridge() = default;

Result<int> HttpBridge::bind(int port) {
    int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                          : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return error("cannot listen on 127.0.0.1:" + std::to_string(port));
    impl_->address.port = bound;
    return bound;
}

std::string HttpBridge::url() const { return impl_->address.origin() + "/?token=" + impl_->token; }

void HttpBridge::listen() { impl_->server.listen_after_bind(); }

void HttpBridge::stop() { impl_->server.stop(); }

}  // namespace kestrova::platform
