#include "platform/http_bridge.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "json/writer.h"
#include "platform/app_context.h"
#include "platform_fixture.h"

namespace kestrova::platform {
namespace {

// A command of the test's own: answers its argument `text`.
Result<std::string> echo(const commands::Args& args, commands::CommandContext&) {
    return commands::reply_text(args.text(0));
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bound = bridge.bind(0);
        ASSERT_TRUE(bound.ok()) << bound.error_text();
        port = *bound;
        server = std::thread([this] { bridge.listen(); });
        main_thread = std::thread([this] { queue.run(); });
        // Wait until the server answers.
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 200 && !probe.Get("/"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void TearDown() override {
        bridge.stop();
        queue.quit();
        server.join();
        main_thread.join();
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(port); }
    std::string origin() const { return "http://" + host(); }
    std::string bearer() const { return "Bearer " + token; }

    httplib::Result request(const std::string& method, const std::string& path, httplib::Headers headers,
                            const std::string& body = "{}") {
        httplib::Client client("127.0.0.1", port);
        if (method == "GET") return client.Get(path, headers);
        return client.Post(path, headers, body, "application/json");
    }

    testing::HomeFixture home;
    testing::TestServices services;
    AppContext context = build_app_context();
    commands::CommandTable commands{
        std::vector<commands::CommandEntry>{{"cmd_echo", {{"text", commands::Kind::Text}}, false, echo}}};
    QueuedDialogs dialogs;
    PluginState plugins{context.scope, home.dirs, dialogs};
    Shell shell{commands, services.services, context.acl, plugins};
    MainQueue queue;
    std::string token = "t0ken";
    HttpBridge bridge{shell, dialogs, queue, token, {"screenshot-tour"}};
    int port = 0;
    std::thread server;
    std::thread main_thread;
};

// Which headers a request carries: the bridge's own or foreign ones.
enum class HostHeader { Own, Foreign };
enum class OriginHeader { None, Own, Foreign, Null };
enum class Credential { None, QueryToken, WrongQueryToken, Cookie, Bearer, WrongBearer };

struct AccessCase {
    const char* description;
    const char* method;
    const char* path;
    HostHeader host;
    OriginHeader origin;
    Credential credential;
    int status;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.description; }

class BridgeAccessTest : public BridgeTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(BridgeAccessTest, RefusesWhatIsNotItsOwn) {
    const auto& c = GetParam();
    httplib::Headers headers;
    headers.emplace("Host", c.host == HostHeader::Own ? host() : "evil.example:" + std::to_string(port));
    if (c.origin == OriginHeader::Own) headers.emplace("Origin", origin());
    if (c.origin == OriginHeader::Foreign) headers.emplace("Origin", "http://evil.example");
    if (c.origin == OriginHeader::Null) headers.emplace("Origin", "null");
    std::string path = c.path;
    if (c.credential == Credential::QueryToken) path += "?token=" + token;
    if (c.credential == Credential::WrongQueryToken) path += "?token=t0kem";
    if (c.credential == Credential::Cookie) headers.emplace("Cookie", "a=b; kestrova_token=" + token);
    if (c.credential == Credential::Bearer) headers.emplace("Authorization", bearer());
    if (c.credential == Credential::WrongBearer) headers.emplace("Authorization", "Bearer t0ke");
    auto res = request(c.method, path, headers, R"({"text":"hi"})");
    ASSERT_TRUE(res) << c.description;
    EXPECT_EQ(res->status, c.status) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BridgeAccessTest,
    ::testing::Values(
        AccessCase{"page with token", "GET", "/", HostHeader::Own, OriginHeader::None, Credential::QueryToken, 200},
        AccessCase{"page with cookie", "GET", "/index.html", HostHeader::Own, OriginHeader::None, Credential::Cookie,
                   200},
        AccessCase{"page without token", "GET", "/", HostHeader::Own, OriginHeader::None, Credential::None, 403},
        AccessCase{"page with wrong token", "GET", "/", HostHeader::Own, OriginHeader::None,
                   Credential::WrongQueryToken, 403},
        AccessCase{"page with bearer only", "GET", "/", HostHeader::Own, OriginHeader::None, Credential::Bearer, 403},
        AccessCase{"page for a foreign host", "GET", "/", HostHeader::Foreign, OriginHeader::None,
                   Credential::QueryToken, 403},
        AccessCase{"script with cookie", "GET", "/__kestrova__/bridge.js", HostHeader::Own, OriginHeader::Own,
                   Credential::Cookie, 200},
        AccessCase{"script without cookie", "GET", "/__kestrova__/bridge.js", HostHeader::Own, OriginHeader::Own,
                   Credential::None, 403},
        AccessCase{"command", "POST", "/ipc/cmd_echo", HostHeader::Own, OriginHeader::Own, Credential::Bearer, 200},
        AccessCase{"command without origin", "POST", "/ipc/cmd_echo", HostHeader::Own, OriginHeader::None,
                   Credential::Bearer, 200},
        AccessCase{"command without token", "POST", "/ipc/cmd_echo", HostHeader::Own, OriginHeader::Own,
                   Credential::None, 403},
        AccessCase{"command with cookie only", "POST", "/ipc/cmd_echo", HostHeader::Own, OriginHeader::Own,
                   Credential::Cookie, 403},
        AccessCase{"command with wrong token", "POST", "/ipc/cmd_echo", HostHeader::Own, OriginHeader::Own,
                   Credential::WrongBearer, 403},
        AccessCase{"command from a foreign origin", "POST", "/ipc/cmd_echo", HostHeader::Own, OriginHeader::Foreign,
                   Credential::Bearer, 403},
        AccessCase{"command from an opaque origin", "POST", "/ipc/cmd_echo", HostHeader::Own, OriginHeader::Null,
                   Credential::Bearer, 403},
        AccessCase{"command for a foreign host", "POST", "/ipc/cmd_echo", HostHeader::Foreign, OriginHeader::Own,
                   Credential::Bearer, 403},
        AccessCase{"dialog answers without token", "POST", "/__kestrova__/dialog-answers", HostHeader::Own,
                   OriginHeader::Own, Credential::Cookie, 403},
        AccessCase{"messages without token", "GET", "/__kestrova__/messages", HostHeader::Own, OriginHeader::Own,
                   Credential::Cookie, 403}));

TEST_F(BridgeTest, AnswersCommandsAsJson) {
    httplib::Headers auth{{"Authorization", bearer()}};
    auto ok = request("POST", "/ipc/cmd_echo", auth, R"({"text":"xin chào"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "\"xin chào\"");

    auto refused = request("POST", "/ipc/cmd_echo", auth, "{}");
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(refused->body,
              "\"invalid args `text` for command `cmd_echo`: command cmd_echo missing required key text\"");

    auto unknown = request("POST", "/ipc/cmd_Echo", auth);
    EXPECT_EQ(unknown->status, 400);
    EXPECT_EQ(unknown->body, "\"Command cmd_Echo not found\"");

    auto denied = request("POST", "/ipc/plugin%3Awindow%7Cclose", auth);
    EXPECT_EQ(denied->status, 400);
    EXPECT_EQ(denied->body, "\"Command plugin:window|close not allowed by ACL\"");
}

TEST_F(BridgeTest, PagesCarryTheBridgeScriptAndSetTheCookie) {
    auto page = request("GET", "/?token=" + token, {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html");
    EXPECT_EQ(page->get_header_value("Access-Control-Allow-Origin"), origin());
    EXPECT_FALSE(page->has_header("Content-Security-Policy"));
    EXPECT_NE(page->body.find(R"(<script src="/__kestrova__/bridge.js"></script></head>)"), std::string::npos);
    EXPECT_EQ(page->get_header_value("Set-Cookie"),
              "kestrova_token=" + token + "; Path=/; HttpOnly; SameSite=Strict");

    auto script = request("GET", "/__kestrova__/bridge.js", {{"Cookie", "kestrova_token=" + token}});
    EXPECT_NE(script->body.find("'Bearer ' + \"" + token + "\""), std::string::npos);
}

TEST_F(BridgeTest, DeliversNamedMessagesOnce) {
    httplib::Headers auth{{"Authorization", bearer()}};
    EXPECT_EQ(request("GET", "/__kestrova__/messages", auth)->body, R"(["screenshot-tour"])");
    EXPECT_EQ(request("GET", "/__kestrova__/messages", auth)->body, "[]");
}

TEST_F(BridgeTest, DialogAnswersComeFromTheQueueInOrder) {
    httplib::Headers auth{{"Authorization", bearer()}};
    const std::string chosen = (home.outside / "r.pdf").string();
    auto queued = request("POST", "/__kestrova__/dialog-answers", auth, R"([")" + chosen + R"(", false])");
    EXPECT_EQ(queued->status, 200);
    EXPECT_EQ(request("POST", "/ipc/plugin:dialog%7Csave", auth)->body, "\"" + chosen + "\"");
    EXPECT_EQ(request("POST", "/ipc/plugin:fs%7Cwrite_file", auth,
                      R"({"path":")" + chosen + R"(","data":[111,107]})")->status,
              200);
    EXPECT_EQ(testing::read_file(chosen), "ok");
    EXPECT_EQ(request("POST", "/ipc/plugin:dialog%7Cmessage", auth, R"({"message":"?","buttons":"yes_no"})")->body,
              "false");
    EXPECT_EQ(request("POST", "/__kestrova__/dialog-answers", auth, R"({"not":"a list"})")->status, 400);
}

}  // namespace
}  // namespace kestrova::platform
