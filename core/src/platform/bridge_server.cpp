#include "platform/bridge_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrova::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How often waits look whether the server is stopping.
constexpr auto kPollSlice = std::chrono::milliseconds(100);
// A refused request's body is read and dropped for at most this long and this
// much, so that the client sees the reply rather than a reset.
constexpr auto kLingerTime = std::chrono::seconds(1);
constexpr std::size_t kLingerBytes = 1 << 20;
// A request's head, with what is read ahead of its body, is at most this long.
constexpr std::size_t kHeadLimit = 1 << 20;

std::chrono::microseconds duration_of(time_t sec, time_t usec) {
    return std::chrono::seconds(sec) + std::chrono::microseconds(usec);
}

// Waits until `sock` is ready for `events`; false at `until`, on an error, or
// once `stopping` is set.
bool wait_until(int sock, short events, Clock::time_point until, const std::atomic<bool>* stopping) {
    while (!(stopping && *stopping)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{sock, events, 0};
        int ready = ::poll(&fd, 1, static_cast<int>(std::min(left, kPollSlice).count()));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

// One connection's socket for httplib. Reads give up when the server stops.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int sock, const std::atomic<bool>& stopping, std::chrono::microseconds read_timeout,
                     std::chrono::microseconds write_timeout)
        : sock_(sock), stopping_(stopping), read_timeout_(read_timeout), write_timeout_(write_timeout) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return;
        char text[INET6_ADDRSTRLEN] = "";
        if (peer.ss_family == AF_INET) {
            const auto& in = reinterpret_cast<const sockaddr_in&>(peer);
            ::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
            peer_port_ = ntohs(in.sin_port);
        } else if (peer.ss_family == AF_INET6) {
            const auto& in = reinterpret_cast<const sockaddr_in6&>(peer);
            ::inet_ntop(AF_INET6, &in.sin6_addr, text, sizeof text);
            peer_port_ = ntohs(in.sin6_port);
        }
        peer_ip_ = text;
    }

    int peer_port() const { return peer_port_; }

    // Waits up to `timeout` for the first byte of a next request.
    bool wait_for_request(std::chrono::microseconds timeout) const {
        return buffered() || wait_until(sock_, POLLIN, Clock::now() + timeout, &stopping_);
    }
    void start_head() {
        head_until_ = Clock::now() + kHeadDeadline;
        head_bytes_ = 0;
    }
    void end_head() { head_until_.reset(); }
    // A read failed or ran out of time: what comes next is no request.
    bool broken() const { return broken_; }

    bool is_readable() const override {
        return buffered() || wait_until(sock_, POLLIN, read_until(), &stopping_);
    }
    bool is_writable() const override {
        return wait_until(sock_, POLLOUT, Clock::now() + write_timeout_, nullptr);
    }

    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            if ((head_until_ && head_bytes_ >= kHeadLimit) || !wait_until(sock_, POLLIN, read_until(), &stopping_)) {
                broken_ = true;
                return -1;
            }
            ssize_t got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            if (got <= 0) {
                broken_ = true;
                return got;
            }
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
            head_bytes_ += end_;
        }
        std::size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_.data() + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_ip_;
        port = peer_port_;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return;
        char text[INET_ADDRSTRLEN] = "";
        ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(local.sin_port);
    }
    socket_t socket() const override { return sock_; }

private:
    bool buffered() const { return begin_ != end_; }
    Clock::time_point read_until() const {
        auto until = Clock::now() + read_timeout_;
        return head_until_ ? std::min(until, *head_until_) : until;
    }

    int sock_;
    const std::atomic<bool>& stopping_;
    std::chrono::microseconds read_timeout_;
    std::chrono::microseconds write_timeout_;
    std::optional<Clock::time_point> head_until_;
    std::size_t head_bytes_ = 0;
    bool broken_ = false;
    std::array<char, 16384> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string peer_ip_;
    int peer_port_ = 0;
};

// Reads and drops what the client still sends, briefly, after the reply.
void linger(int sock) {
    ::shutdown(sock, SHUT_WR);
    std::array<char, 16384> sink{};
    std::size_t dropped = 0;
    const auto until = Clock::now() + kLingerTime;
    while (dropped < kLingerBytes && wait_until(sock, POLLIN, until, nullptr)) {
        ssize_t got = ::recv(sock, sink.data(), sink.size(), 0);
        if (got <= 0) return;
        dropped += static_cast<std::size_t>(got);
    }
}

// A thread per connection, started when none is free, at most `max`.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(std::size_t max) : max_(max) {}

    void enqueue(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (jobs_.size() > idle_ && threads_.size() < max_) {
            try {
                threads_.emplace_back([this] { work(); });
                return;
            } catch (const std::system_error&) {
                // The threads there are take the job.
            }
        }
        more_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        more_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            more_.wait(lock, [&] { return closing_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const std::size_t max_;
    std::mutex mutex_;
    std::condition_variable more_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool closing_ = false;
};

}  // namespace

struct BridgeServer::Connection {
    ConnectionStream stream;
    bool close_after_reply = false;
};

BridgeServer::BridgeServer() {
    set_tcp_nodelay(true);
    // Idle browser connections are closed after a second.
    set_keep_alive_timeout(1);
    set_read_timeout(3);
    set_write_timeout(5);
    new_task_queue = [] { return new ConnectionThreads(kMaxConnections); };
}

void BridgeServer::close_after_reply(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    auto found = connections_.find(req.remote_port);
    if (found != connections_.end()) found->second->close_after_reply = true;
}

void BridgeServer::finish_and_stop() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        idle_.wait_for(lock, kStopGrace, [&] { return in_flight_ == 0; });
    }
    stop();
}

bool BridgeServer::begin_request() {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    ++in_flight_;
    return true;
}

void BridgeServer::end_request() {
    std::lock_guard lock(mutex_);
    --in_flight_;
    idle_.notify_all();
}

bool BridgeServer::process_and_close_socket(socket_t sock) {
    Connection connection{ConnectionStream(sock, stopping_, duration_of(read_timeout_sec_, read_timeout_usec_),
                                           duration_of(write_timeout_sec_, write_timeout_usec_))};
    auto& stream = connection.stream;
    {
        std::lock_guard lock(mutex_);
        connections_[stream.peer_port()] = &connection;
    }
    bool ok = false;
    // A new connection's first request may be as slow to arrive as any request's bytes (a
    // client held up on a busy machine); only an idle connection between requests goes sooner.
    std::chrono::microseconds wait = duration_of(read_timeout_sec_, read_timeout_usec_);
    for (std::size_t left = keep_alive_max_count_; left > 0 && stream.wait_for_request(wait); --left) {
        wait = std::chrono::seconds(keep_alive_timeout_sec_);
        if (!begin_request()) break;
        stream.start_head();
        bool client_closes = false;
        ok = process_request(stream, left == 1, client_closes, [&](httplib::Request&) { stream.end_head(); });
        end_request();
        if (!ok || client_closes || connection.close_after_reply || stream.broken()) break;
    }
    {
        std::lock_guard lock(mutex_);
        connections_.erase(stream.peer_port());
    }
    if (connection.close_after_reply) linger(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace kestrova::platform
