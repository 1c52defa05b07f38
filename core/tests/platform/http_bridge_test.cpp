#include "platform/http_bridge.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "commands/open_store.h"
#include "json/writer.h"
#include "platform/app_context.h"
#include "platform/bridge_server.h"
#include "platform_fixture.h"

namespace kestrova::platform {
namespace {

using namespace std::chrono_literals;

// A command of the test's own: answers its argument `text`.
Result<std::string> echo(const commands::TextArg<"text">& args, commands::CommandContext&) {
    return commands::reply_text(args.text);
}

// Holds cmd_slow until the test lets it finish.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    void pass() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void wait_entered() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    void let_through() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

Gate& slow_gate() {
    static Gate gate;
    return gate;
}

const std::string kSlowReply(1 << 20, 's');

// A command of the test's own: waits at the gate, then answers a long text.
Result<std::string> slow(commands::CommandContext&) {
    slow_gate().pass();
    return commands::reply_text(kSlowReply);
}

// A connection of the test's own, for requests httplib's client does not send.
class RawConnection {
public:
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool send_text(std::string_view text) {
        while (!text.empty()) {
            ssize_t sent = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            text.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    // What arrives until the bridge closes the connection; nullopt when it is
    // still open after `timeout`.
    std::optional<std::string> read_until_closed(std::chrono::milliseconds timeout) {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (true) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{fd_, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return got;
            got.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

int status_of(const std::string& reply) {
    return reply.starts_with("HTTP/1.1 ") ? std::atoi(reply.c_str() + 9) : 0;
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bound = bridge.bind(0);
        ASSERT_TRUE(bound.ok()) << bound.error_text();
        port = *bound;
        server = std::thread([this] { bridge.listen(); });
        // As the program does: the bridge stops once the main queue has ended.
        main_thread = std::thread([this] {
            queue.run();
            bridge.stop();
        });
        // Wait until the server answers.
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 200 && !probe.Get("/"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void TearDown() override {
        queue.quit();
        main_thread.join();
        server.join();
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
        std::vector<commands::CommandEntry>{commands::command("cmd_echo", commands::Store::Untouched, echo),
                                            commands::command("cmd_slow", commands::Store::Untouched, slow)}};
    QueuedDialogs dialogs;
    PluginState plugins{services.services, context.scope, home.dirs, dialogs};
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
// The fetch metadata a browser sends: none, or Sec-Fetch-Site and Sec-Fetch-Dest.
struct FetchMetadata {
    const char* site = nullptr;
    const char* dest = nullptr;
};
constexpr FetchMetadata kOwnScript{"same-origin", "script"};

struct AccessCase {
    const char* description;
    const char* method;
    const char* path;
    HostHeader host;
    OriginHeader origin;
    Credential credential;
    int status;
    FetchMetadata fetch = {};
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
    if (c.fetch.site) headers.emplace("Sec-Fetch-Site", c.fetch.site);
    if (c.fetch.dest) headers.emplace("Sec-Fetch-Dest", c.fetch.dest);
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
        AccessCase{"script for its own page", "GET", "/__kestrova__/bridge.js", HostHeader::Own, OriginHeader::None,
                   Credential::Cookie, 200, kOwnScript},
        AccessCase{"script for its own page with origin", "GET", "/__kestrova__/bridge.js", HostHeader::Own,
                   OriginHeader::Own, Credential::Cookie, 200, kOwnScript},
        AccessCase{"script without cookie", "GET", "/__kestrova__/bridge.js", HostHeader::Own, OriginHeader::None,
                   Credential::None, 403, kOwnScript},
        AccessCase{"script with query token only", "GET", "/__kestrova__/bridge.js", HostHeader::Own,
                   OriginHeader::None, Credential::QueryToken, 403, kOwnScript},
        AccessCase{"script without fetch metadata", "GET", "/__kestrova__/bridge.js", HostHeader::Own,
                   OriginHeader::None, Credential::Cookie, 403},
        AccessCase{"script for a page of another port", "GET", "/__kestrova__/bridge.js", HostHeader::Own,
                   OriginHeader::None, Credential::Cookie, 403, {"same-site", "script"}},
        AccessCase{"script for a foreign page", "GET", "/__kestrova__/bridge.js", HostHeader::Own, OriginHeader::None,
                   Credential::Cookie, 403, {"cross-site", "script"}},
        AccessCase{"script opened as a document", "GET", "/__kestrova__/bridge.js", HostHeader::Own,
                   OriginHeader::None, Credential::Cookie, 403, {"none", "document"}},
        AccessCase{"script fetched by a page", "GET", "/__kestrova__/bridge.js", HostHeader::Own, OriginHeader::None,
                   Credential::Cookie, 403, {"same-origin", "empty"}},
        AccessCase{"script for a foreign host", "GET", "/__kestrova__/bridge.js", HostHeader::Foreign,
                   OriginHeader::None, Credential::Cookie, 403, kOwnScript},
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

TEST_F(BridgeTest, AnswersTheApplicationsNameAndVersion) {
    httplib::Headers auth{{"Authorization", bearer()}};
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/ipc/plugin:app%7Cname", 200, "\"Kestrova\""},
        {"/ipc/plugin:app%7Cversion", 200, "\"2.9.2\""},
        {"/ipc/plugin:app%7Capp_hide", 400, "\"Command plugin:app|app_hide not allowed by ACL\""},
    };
    for (const auto& c : cases) {
        auto res = request("POST", c.path, auth);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        EXPECT_EQ(res->body, c.body) << c.path;
    }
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

    auto script = request("GET", "/__kestrova__/bridge.js",
                          {{"Cookie", "kestrova_token=" + token},
                           {"Sec-Fetch-Site", kOwnScript.site},
                           {"Sec-Fetch-Dest", kOwnScript.dest}});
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

// A request sent as raw headers, with no body or the start of one.
struct EarlyReplyCase {
    const char* description;
    const char* request_line;
    Credential credential;
    const char* headers;
    int status;
    size_t body_sent = 0;
};

void PrintTo(const EarlyReplyCase& c, std::ostream* os) { *os << c.description; }

class BridgeEarlyReplyTest : public BridgeTest, public ::testing::WithParamInterface<EarlyReplyCase> {};

// The reply comes from the headers alone and the connection ends, though the
// body announced never arrives in full.
TEST_P(BridgeEarlyReplyTest, JudgesTheHeadersBeforeTheBody) {
    const auto& c = GetParam();
    std::string head = std::string(c.request_line) + "\r\nHost: " + host() + "\r\n";
    if (c.credential == Credential::Bearer) head += "Authorization: " + bearer() + "\r\n";
    if (c.credential == Credential::Cookie) head += "Cookie: kestrova_token=" + token + "\r\n";
    head += std::string(c.headers) + "\r\n";
    RawConnection connection(port);
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.send_text(head));
    std::thread body([&] { connection.send_text(std::string(c.body_sent, '[')); });
    auto reply = connection.read_until_closed(10s);
    body.join();
    ASSERT_TRUE(reply) << c.description << ": the connection stayed open";
    EXPECT_EQ(status_of(*reply), c.status) << c.description << ": " << reply->substr(0, reply->find('\r'));
}

const std::string kOneGiB = "Content-Length: 1073741824\r\n";
const std::string kOverLimit = "Content-Length: " + std::to_string(kBodyLimit + 1) + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Requests, BridgeEarlyReplyTest,
    ::testing::Values(
        EarlyReplyCase{"command without token", "POST /ipc/cmd_echo HTTP/1.1", Credential::None, kOneGiB.c_str(),
                       403},
        EarlyReplyCase{"command without token, body under way", "POST /ipc/cmd_echo HTTP/1.1", Credential::None,
                       kOneGiB.c_str(), 403, 4 << 20},
        EarlyReplyCase{"command with cookie only", "POST /ipc/cmd_echo HTTP/1.1", Credential::Cookie,
                       kOneGiB.c_str(), 403},
        EarlyReplyCase{"command from a foreign origin", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer,
                       "Origin: http://evil.example\r\nContent-Length: 1073741824\r\n", 403},
        EarlyReplyCase{"dialog answers without token", "POST /__kestrova__/dialog-answers HTTP/1.1",
                       Credential::None, kOneGiB.c_str(), 403},
        EarlyReplyCase{"command over the limit", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer,
                       kOverLimit.c_str(), 413},
        EarlyReplyCase{"command of 1 GiB, body under way", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer,
                       kOneGiB.c_str(), 413, 4 << 20},
        EarlyReplyCase{"length beyond any number", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer,
                       "Content-Length: 99999999999999999999999\r\n", 413},
        EarlyReplyCase{"page with a body over the limit", "GET / HTTP/1.1", Credential::Cookie, kOverLimit.c_str(),
                       413},
        EarlyReplyCase{"chunked command", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer,
                       "Transfer-Encoding: chunked\r\n", 411},
        EarlyReplyCase{"command without a length", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer, "", 411},
        EarlyReplyCase{"compressed command", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer,
                       "Content-Encoding: gzip\r\nContent-Length: 1000\r\n", 415},
        EarlyReplyCase{"length that is no number", "POST /ipc/cmd_echo HTTP/1.1", Credential::Bearer,
                       "Content-Length: 12abc\r\n", 400},
        EarlyReplyCase{"1 GiB announced with Expect, without token", "POST /ipc/cmd_echo HTTP/1.1",
                       Credential::None, "Expect: 100-continue\r\nContent-Length: 1073741824\r\n", 403}));

// A command whose Host and Origin lines are given as written: "HOST" stands for the
// bridge's own host, "ORIGIN" for its own origin.
struct HostOriginCase {
    const char* description;
    const char* lines;
    int status;
};

void PrintTo(const HostOriginCase& c, std::ostream* os) { *os << c.description; }

class BridgeHostOriginTest : public BridgeTest, public ::testing::WithParamInterface<HostOriginCase> {};

TEST_P(BridgeHostOriginTest, TakesOneOwnHostAndAtMostOneOwnOrigin) {
    const auto& c = GetParam();
    std::string lines = c.lines;
    for (auto [word, value] : {std::pair{std::string("ORIGIN"), origin()}, std::pair{std::string("HOST"), host()}})
        for (auto at = lines.find(word); at != std::string::npos; at = lines.find(word, at + value.size()))
            lines.replace(at, word.size(), value);
    const std::string body = R"({"text":"hi"})";
    RawConnection connection(port);
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.send_text("POST /ipc/cmd_echo HTTP/1.1\r\n" + lines + "Authorization: " + bearer() +
                                     "\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + body));
    auto reply = connection.read_until_closed(10s);
    ASSERT_TRUE(reply) << c.description << ": the connection stayed open";
    EXPECT_EQ(status_of(*reply), c.status) << c.description;
    EXPECT_TRUE(reply->ends_with(c.status == 200 ? "\"hi\"" : "\"forbidden\"")) << *reply;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BridgeHostOriginTest,
    ::testing::Values(
        HostOriginCase{"Host once", "Host: HOST\r\n", 200},
        HostOriginCase{"Host and Origin once each", "Host: HOST\r\nOrigin: ORIGIN\r\n", 200},
        HostOriginCase{"a foreign Host", "Host: evil.example\r\n", 403},
        HostOriginCase{"own Host twice", "Host: HOST\r\nHost: HOST\r\n", 403},
        HostOriginCase{"own Host, then a foreign one", "Host: HOST\r\nHost: evil.example\r\n", 403},
        HostOriginCase{"a foreign Host, then the own one", "Host: evil.example\r\nHost: HOST\r\n", 403},
        HostOriginCase{"own Host twice, in other letter case", "Host: HOST\r\nhost: HOST\r\n", 403},
        HostOriginCase{"own Origin twice", "Host: HOST\r\nOrigin: ORIGIN\r\nOrigin: ORIGIN\r\n", 403},
        HostOriginCase{"own Origin, then a foreign one",
                       "Host: HOST\r\nOrigin: ORIGIN\r\nOrigin: http://evil.example\r\n", 403}));

// Connections that send their head a line at a time, a line a second.
class TricklingClients {
public:
    TricklingClients(int port, int count) {
        for (int i = 0; i < count; ++i) {
            connections_.push_back(std::make_unique<RawConnection>(port));
            connections_.back()->send_text("GET / HTTP/1.1\r\n");
        }
        thread_ = std::thread([this] {
            for (int line = 0; !done_; ++line) {
                for (auto& c : connections_) c->send_text("X-Line-" + std::to_string(line) + ": 1\r\n");
                for (int i = 0; i < 10 && !done_; ++i) std::this_thread::sleep_for(100ms);
            }
        });
    }
    ~TricklingClients() {
        done_ = true;
        thread_.join();
    }
    RawConnection& first() { return *connections_.front(); }

private:
    std::vector<std::unique_ptr<RawConnection>> connections_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST_F(BridgeTest, AnswersWhileSlowClientsAreConnected) {
    TricklingClients slow(port, 24);
    std::this_thread::sleep_for(500ms);
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(4s);
    auto reply = client.Post("/ipc/cmd_echo", {{"Authorization", bearer()}}, R"({"text":"still here"})",
                             "application/json");
    ASSERT_TRUE(reply) << "no reply while slow clients are connected";
    EXPECT_EQ(reply->body, "\"still here\"");
}

// A client held up between connecting and sending its first request still gets its reply;
// a connection idle after a request is closed within the keep-alive second.
TEST_F(BridgeTest, AnswersAFirstRequestThatComesLateAndClosesAnIdleOne) {
    const std::string body = R"({"text":"late"})";
    const std::string request = "POST /ipc/cmd_echo HTTP/1.1\r\nHost: " + host() + "\r\nAuthorization: " + bearer() +
                                "\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    RawConnection late(port);
    ASSERT_TRUE(late.connected());
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(late.send_text(request));
    auto reply = late.read_until_closed(5s);
    ASSERT_TRUE(reply) << "the connection stayed open after its reply";
    EXPECT_EQ(status_of(*reply), 200) << *reply;
    EXPECT_TRUE(reply->ends_with("\"late\"")) << *reply;
}

TEST_F(BridgeTest, EndsAHeadThatNeverEnds) {
    TricklingClients slow(port, 1);
    EXPECT_TRUE(slow.first().read_until_closed(kHeadDeadline + 3s)) << "the trickling connection is still open";
}

TEST_F(BridgeTest, StoppingSendsTheReplyUnderWay) {
    std::optional<httplib::Result> reply;
    std::thread caller([&] {
        httplib::Client client("127.0.0.1", port);
        reply = client.Post("/ipc/cmd_slow", {{"Authorization", bearer()}}, "{}", "application/json");
    });
    slow_gate().wait_entered();
    queue.quit();
    slow_gate().let_through();
    caller.join();
    ASSERT_TRUE(reply && *reply) << "no reply";
    EXPECT_EQ((*reply)->status, 200);
    EXPECT_EQ((*reply)->body, "\"" + kSlowReply + "\"");
}

// The preview of a stored image passes the same admission as the pages.
TEST_F(BridgeTest, ServesAStoredEvidenceImageToItsOwnPageOnly) {
    auto conn = commands::open_store(services.services);
    ASSERT_TRUE(conn.ok()) << conn.error_text();
    const auto stored = services.data_dir() / "evidence" / "s-1" / "K1" / "e-1.png";
    testing::write_file(stored, "png bytes");
    auto insert = db::Stmt::prepare(*conn,
                                    "INSERT INTO evidence (id, response_id, file_name, file_path, file_hash, uploaded_at,"
                                    " file_type) VALUES ('e-1', 'r', 'a.png', ?1, 'h', 't', 'IMAGE')");
    ASSERT_TRUE(insert.ok());
    insert->bind(1, stored.string());
    ASSERT_TRUE(insert->run().ok());

    const std::string path = "/__kestrova__/evidence-preview/e-1";
    const std::string cookie = "kestrova_token=" + token;
    auto own = request("GET", path, {{"Host", host()}, {"Cookie", cookie}});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
    EXPECT_EQ(own->body, "png bytes");
    EXPECT_EQ(own->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(own->get_header_value("X-Content-Type-Options"), "nosniff");

    struct Case {
        const char* description;
        httplib::Headers headers;
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"no credential", {{"Host", host()}}, path, 403},
        {"bearer only", {{"Host", host()}, {"Authorization", bearer()}}, path, 403},
        {"foreign origin", {{"Host", host()}, {"Cookie", cookie}, {"Origin", "http://evil.example"}}, path, 403},
        {"unknown id", {{"Host", host()}, {"Cookie", cookie}}, "/__kestrova__/evidence-preview/e-2", 404},
        {"not an id", {{"Host", host()}, {"Cookie", cookie}}, "/__kestrova__/evidence-preview/a%2F..%2Fdata.db", 404},
    };
    for (const auto& c : cases) {
        auto res = request("GET", c.path, c.headers);
        ASSERT_TRUE(res) << c.description;
        EXPECT_EQ(res->status, c.status) << c.description;
        EXPECT_EQ(res->body.find("png bytes"), std::string::npos) << c.description;
    }
}

}  // namespace
}  // namespace kestrova::platform
