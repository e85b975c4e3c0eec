#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sb::test {

// A small HTTP/1.1 server on 127.0.0.1 and a port the system picks, one thread per
// connection, one request per connection. Handlers write the answer's bytes themselves, so a
// test can send exactly the answer it needs: a normal one, a chunked one, a trickle or nothing.
class TestHttpServer {
 public:
  struct Request {
    std::string raw;     // the request line and headers exactly as they arrived
    std::string path;    // the target without its query
    std::string query;   // after '?', or empty
  };

  class Reply {
   public:
    explicit Reply(int fd) : fd_(fd) {}
    // Sends raw bytes; false once the client has gone.
    bool send(std::string_view bytes) {
      while (!bytes.empty()) {
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
      }
      return true;
    }
    // A whole answer with a length; `extra` holds more header lines, each ending in \r\n.
    bool respond(int status, std::string_view body, std::string_view extra = {}) {
      return send("HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\nContent-Type: text/plain\r\n" +
                  std::string(extra) + "Connection: close\r\n\r\n" + std::string(body));
    }
    bool startChunked() {
      return send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    }
    bool chunk(std::string_view data) {
      char size[20];
      std::snprintf(size, sizeof size, "%zx\r\n", data.size());
      return send(size) && send(data) && send("\r\n");
    }

   private:
    int fd_;
  };

  using Handler = std::function<void(const Request&, Reply&)>;

  TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("test server could not listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~TestHttpServer() {
    stopping_ = true;
    acceptor_.join();
    ::close(listener_);
    std::vector<std::thread> done;
    {
      std::lock_guard lock(mutex_);
      done.swap(connections_);
    }
    for (std::thread& t : done) t.join();
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Set routes before the first request arrives.
  void route(const std::string& path, Handler handler) { routes_[path] = std::move(handler); }
  int port() const { return port_; }
  std::string url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
  }
  // Requests whose headers arrived in full.
  int hits() const { return hits_; }
  bool stopping() const { return stopping_; }

 private:
  void acceptLoop() {
    while (!stopping_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) != 1) continue;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, fd] { serve(fd); });
    }
  }

  void serve(int fd) {
    Request req;
    char buf[4096];
    // Bounded in time and size, and it stops with the server.
    for (int rounds = 0; req.raw.find("\r\n\r\n") == std::string::npos; ++rounds) {
      pollfd p{fd, POLLIN, 0};
      if (stopping_ || rounds > 500 || req.raw.size() > 65536) {
        ::close(fd);
        return;
      }
      if (::poll(&p, 1, 20) != 1) continue;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) {
        ::close(fd);
        return;
      }
      req.raw.append(buf, static_cast<std::size_t>(n));
    }
    ++hits_;
    std::size_t sp1 = req.raw.find(' '), sp2 = req.raw.find(' ', sp1 + 1);
    std::string target = req.raw.substr(sp1 + 1, sp2 - sp1 - 1);
    std::size_t q = target.find('?');
    req.path = target.substr(0, q);
    if (q != std::string::npos) req.query = target.substr(q + 1);
    Reply reply(fd);
    auto it = routes_.find(req.path);
    if (it == routes_.end()) reply.respond(404, "no route");
    else it->second(req, reply);
    ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::map<std::string, Handler> routes_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> hits_{0};
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace sb::test
