#include "HostileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Sends all of `text`; false when the game hung up.
bool SendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads one request (headers, then the body its Content-Length announces), at most 1 MiB.
std::string ReadRequest(int fd) {
    std::string in;
    char buf[4096];
    size_t want = std::string::npos;
    while (in.size() < (1u << 20)) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
        const size_t end = in.find("\r\n\r\n");
        if (end != std::string::npos && want == std::string::npos) {
            want = end + 4;
            const size_t at = in.find("Content-Length: ");
            if (at != std::string::npos && at < end) want += std::stoul(in.substr(at + 16));
        }
        if (want != std::string::npos && in.size() >= want) break;
    }
    return in;
}

std::string PathOf(const std::string& request) {
    const size_t a = request.find(' ');
    const size_t b = a == std::string::npos ? a : request.find(' ', a + 1);
    return b == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
}

}  // namespace

HostileServer::HostileServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 16);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    fallback = Json(R"({"code":200,"status":"OK","data":{}})");
    thread_ = std::thread([this] { Serve(); });
}

HostileServer::~HostileServer() {
    stopping_ = true;
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    for (std::thread& t : connections_) t.join();
    close(fd_);
}

std::vector<std::string> HostileServer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HostileServer::Serve() {
    while (!stopping_) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        connections_.emplace_back([this, client] {
            const std::string request = ReadRequest(client);
            Behaviour answer;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
                auto it = script.find(PathOf(request));
                answer = it != script.end() ? it->second : fallback;
            }
            answer(client, stopping_);
            shutdown(client, SHUT_RDWR);
            close(client);
        });
    }
}

HostileServer::Behaviour HostileServer::Json(const std::string& body, int status) {
    return [body, status](int fd, const std::atomic<bool>&) {
        SendAll(fd, "HTTP/1.1 " + std::to_string(status) +
                        " X\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
    };
}

HostileServer::Behaviour HostileServer::Announce(unsigned long long length) {
    return [length](int fd, const std::atomic<bool>& stopping) {
        if (!SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(length) + "\r\n\r\n[\""))
            return;
        const std::string block(64 * 1024, 'a');
        while (!stopping && SendAll(fd, block)) {
        }
    };
}

HostileServer::Behaviour HostileServer::EndlessChunks() {
    return [](int fd, const std::atomic<bool>& stopping) {
        if (!SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"))
            return;
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
        while (!stopping && SendAll(fd, chunk)) {
        }
    };
}

HostileServer::Behaviour HostileServer::EndlessHeaders(bool oneLine) {
    return [oneLine](int fd, const std::atomic<bool>& stopping) {
        if (!SendAll(fd, oneLine ? "HTTP/1.1 200 OK\r\nX-Pad: " : "HTTP/1.1 200 OK\r\n")) return;
        std::string block;
        if (oneLine) block.assign(64 * 1024, 'a');
        else
            for (int i = 0; i < 1000; ++i) block += "X-Pad-" + std::to_string(i) + ": aaaaaaaaaaaaaaaa\r\n";
        while (!stopping && SendAll(fd, block)) {
        }
    };
}

HostileServer::Behaviour HostileServer::Drip(int intervalMs) {
    return [intervalMs](int fd, const std::atomic<bool>& stopping) {
        if (!SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{"))
            return;
        while (!stopping && SendAll(fd, " ")) std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    };
}
