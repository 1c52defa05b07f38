#pragma once
// The bridge's HTTP server. Each open connection has a thread of its own (up to
// kMaxConnections), so that slow clients do not hold up the page's calls. Reads
// time out, and a request's head must arrive within kHeadDeadline of its first
// byte and hold at most 1 MiB. A refused request's connection is closed without its body being read.
// Stopping lets the replies under way be sent in full.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace kestrova::platform {

inline constexpr std::size_t kMaxConnections = 64;
inline constexpr std::chrono::seconds kHeadDeadline{5};
inline constexpr std::chrono::seconds kStopGrace{10};

class BridgeServer : public httplib::Server {
public:
    BridgeServer();

    // The connection of `req` ends once its reply is sent.
    void close_after_reply(const httplib::Request& req);
    // Takes no further requests, waits for the replies under way (at most
    // kStopGrace), then ends listen_after_bind().
    void finish_and_stop();

private:
    struct Connection;

    bool process_and_close_socket(socket_t sock) override;
    bool begin_request();
    void end_request();

    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t in_flight_ = 0;
    std::map<int, Connection*> connections_;  // by the client's port
};

}  // namespace kestrova::platform
