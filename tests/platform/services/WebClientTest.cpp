#include "platform/services/WebClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services/LogCapture.h"

namespace sb {
namespace {

using namespace std::chrono_literals;

// Polls like the game does, but gives up after a bounded number of rounds (20 s in all).
bool waitDone(const WebRequest& r) {
  for (int i = 0; i < 2000 && !r.done(); ++i) std::this_thread::sleep_for(10ms);
  return r.done();
}

// A real HTTP server on 127.0.0.1 and a free port, with one route per behaviour under test.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/text", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hello from the test server" + req.get_param_value("n"), "text/plain");
    });
    server.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
      std::string out;
      for (const char* name : {"X-Game-Key", "X-Empty", "User-Agent", "X-Injected"}) {
        out += std::string(name) + "=" +
               (req.has_header(name) ? "[" + req.get_header_value(name) + "]" : "absent") + "\n";
      }
      res.set_content(out, "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such thing", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string piece(500, 'y');
        for (int i = 0; i < 10 && sink.is_writable(); ++i) sink.write(piece.data(), piece.size());
        sink.done();
        return true;
      });
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      stallStarted = true;
      holdUntilReleased();
      res.set_content("too late", "text/plain");
    });
    server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        sink.write("a", 1);
        holdUntilReleased();
        sink.done();
        return true;
      });
    });
    server.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/text");
    });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/loop");
    });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(server.is_running());
  }

  void TearDown() override {
    released = true;
    server.stop();
    if (thread.joinable()) thread.join();
  }

  void holdUntilReleased() {
    for (int i = 0; i < 1000 && !released; ++i) std::this_thread::sleep_for(10ms);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<int> hits{0};
  std::atomic<bool> stallStarted{false};
  std::atomic<bool> released{false};
  test::LogCapture log;
};

TEST_F(WebClientTest, HeadersArriveExactlyAsGiven) {
  WebClient client;
  auto r = client.get(url("/headers"), {{"X-Game-Key", "abc 123; q=0.5, =:/"}});
  ASSERT_TRUE(waitDone(*r));
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(),
            "X-Game-Key=[abc 123; q=0.5, =:/]\nX-Empty=absent\nUser-Agent=absent\nX-Injected=absent\n");
  EXPECT_EQ(std::string(r->bytes().begin(), r->bytes().end()), r->text());
}

// The test server drops headers with empty values, so this one reads the request's raw bytes.
TEST_F(WebClientTest, EmptyHeaderValueIsSentAsAnEmptyHeader) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  std::string raw;
  std::thread peer([&] {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 10'000) != 1) return;
    int c = ::accept(listener, nullptr, nullptr);
    char buf[4096];
    while (raw.find("\r\n\r\n") == std::string::npos) {
      p = {c, POLLIN, 0};
      if (::poll(&p, 1, 10'000) != 1) break;
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      raw.append(buf, static_cast<std::size_t>(n));
    }
    const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
    ::close(c);
  });
  WebClient client;
  auto r = client.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/",
                      {{"X-Empty", ""}, {"X-Full", " spaced  out "}});
  const bool finished = waitDone(*r);
  peer.join();
  ::close(listener);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->text(), "ok");
  EXPECT_NE(raw.find("\r\nX-Empty:\r\n"), std::string::npos) << raw;
  EXPECT_NE(raw.find("\r\nX-Full:  spaced  out \r\n"), std::string::npos) << raw;
}

TEST_F(WebClientTest, AnswersAndFailuresAreReportedPerRequest) {
  struct Case {
    const char* path;
    WebLimits limits;
    bool ok;
    long status;
    const char* fragment;  // of the text when ok, of the error otherwise
  };
  WebLimits smallBody;
  smallBody.maxBodyBytes = 1000;
  WebLimits shortTotal;
  shortTotal.totalTimeoutMs = 300;
  WebLimits slowest;  // at least 1000 bytes a second, measured over one second
  slowest.lowSpeedBytesPerSec = 1000;
  slowest.lowSpeedSeconds = 1;
  const Case cases[] = {
      {"/text", {}, true, 200, "hello from the test server"},
      {"/hop", {}, true, 200, "hello from the test server"},
      {"/missing", {}, false, 404, "HTTP 404"},
      {"/big", smallBody, false, 0, "larger than the limit of 1000 bytes"},
      {"/big-chunked", smallBody, false, 0, "larger than the limit of 1000 bytes"},
      {"/loop", {}, false, 0, "redirect"},
      {"/to-file", {}, false, 0, "rotocol"},
      {"/stall", shortTotal, false, 0, "Timeout"},
      {"/trickle", slowest, false, 0, "too slow"},
  };
  // One client per case, all running at once, so the slow cases overlap.
  std::vector<std::unique_ptr<WebClient>> clients;
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Case& c : cases) {
    clients.push_back(std::make_unique<WebClient>(c.limits));
    requests.push_back(clients.back()->get(url(c.path)));
  }
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const Case& c = cases[i];
    const WebRequest& r = *requests[i];
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(waitDone(r));
    EXPECT_EQ(r.ok(), c.ok) << r.error();
    EXPECT_EQ(r.error().empty(), c.ok);
    EXPECT_EQ(r.status(), c.status);
    if (c.ok) {
      EXPECT_NE(r.text().find(c.fragment), std::string::npos) << r.text();
    } else {
      EXPECT_NE(r.error().find(c.fragment), std::string::npos) << r.error();
      EXPECT_TRUE(log.has({"failed", url(c.path)})) << "failure is logged with the address";
    }
  }
  EXPECT_EQ(requests[2]->text(), "no such thing") << "an error page's body is kept";
  EXPECT_TRUE(requests[3]->bytes().empty()) << "a cut-off body is not handed out";
}

TEST_F(WebClientTest, RefusedConnectionIsAnError) {
  // Take a free port from the system and close it again, so nothing listens there.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  ::close(s);

  WebClient client;
  auto r = client.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/text");
  ASSERT_TRUE(waitDone(*r));
  EXPECT_FALSE(r->ok());
  EXPECT_EQ(r->status(), 0);
  EXPECT_NE(r->error().find("connect"), std::string::npos) << r->error();
}

TEST_F(WebClientTest, BadAddressesAndHeadersFailAtOnceWithoutTraffic) {
  struct Case {
    std::string url;
    WebClient::Headers headers;
    const char* fragment;
  };
  const std::string good = url("/headers");
  const Case cases[] = {
      {"", {}, "empty"},
      {"ftp://127.0.0.1:" + std::to_string(port) + "/text", {}, "only http and https"},
      {"file:///etc/passwd", {}, "only http and https"},
      {"http://", {}, "no host"},
      {"http://127.0.0.1:" + std::to_string(port) + "/a b", {}, "space"},
      {good, {{"X-Game-Key", "a\r\nX-Injected: 1"}}, "line break"},
      {good, {{"X-Game-Key", "a\nX-Injected: 1"}}, "line break"},
      {good, {{"X-Injected: 1\r\nX-Game-Key", "a"}}, "line break"},
      {good, {{"Bad Name", "a"}}, "not allowed"},
      {good, {{"X-Name:", "a"}}, "not allowed"},
      {good, {{"", "a"}}, "empty name"},
      {good, {{"X-Game-Key", std::string("a\0b", 3)}}, "NUL"},
  };
  WebLimits one;
  one.maxParallel = 1;  // strictly in order: anything queued by mistake would run first
  WebClient client(one);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto r = client.get(c.url, c.headers);
    ASSERT_TRUE(r->done()) << "refused without waiting for the network";
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find(c.fragment), std::string::npos) << r->error();
  }
  auto after = client.get(good);
  ASSERT_TRUE(waitDone(*after));
  EXPECT_TRUE(after->ok()) << after->error();
  EXPECT_EQ(hits.load(), 1);
}

TEST_F(WebClientTest, ParallelRequestsEachGetTheirOwnAnswer) {
  WebLimits two;
  two.maxParallel = 2;
  WebClient client(two);
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 7; ++i) requests.push_back(client.get(url("/text?n=" + std::to_string(i))));
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(waitDone(*requests[i]));
    EXPECT_EQ(requests[i]->text(), "hello from the test server" + std::to_string(i));
  }
}

TEST_F(WebClientTest, DestroyingTheClientCancelsRunningAndWaitingRequests) {
  std::shared_ptr<WebRequest> running, waiting;
  {
    WebLimits one;
    one.maxParallel = 1;
    WebClient client(one);
    running = client.get(url("/stall"));
    waiting = client.get(url("/text"));
    for (int i = 0; i < 1000 && !stallStarted; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(stallStarted.load());
    EXPECT_FALSE(running->done());
  }
  // The server is still holding its answer back, so only cancelling can have finished these.
  EXPECT_FALSE(released.load());
  for (const auto& r : {running, waiting}) {
    ASSERT_TRUE(r->done());
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("cancelled"), std::string::npos) << r->error();
  }
  EXPECT_EQ(hits.load(), 1) << "the waiting request never reached the server";
}

}  // namespace
}  // namespace sb
