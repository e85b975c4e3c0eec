#include "platform/services/WebClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "common/LogCapture.h"
#include "platform/services/TestHttpServer.h"

namespace sb {
namespace {

using namespace std::chrono_literals;

// Polls like the game does, but gives up after a bounded number of rounds (20 s in all).
bool waitDone(const WebRequest& r) {
  for (int i = 0; i < 2000 && !r.done(); ++i) std::this_thread::sleep_for(10ms);
  return r.done();
}

// Every route of the test server stands for one behaviour of real servers.
class WebClientTest : public ::testing::Test {
 protected:
  using Reply = test::TestHttpServer::Reply;
  using Request = test::TestHttpServer::Request;

  void SetUp() override {
    server.route("/text", [](const Request& req, Reply& out) {
      out.respond(200, "hello from the test server" + req.query);
    });
    server.route("/headers", [this](const Request& req, Reply& out) {
      {
        std::lock_guard lock(rawMutex);
        raw = req.raw;
      }
      out.respond(200, "seen");
    });
    server.route("/missing", [](const Request&, Reply& out) { out.respond(404, "no such thing"); });
    server.route("/big", [](const Request&, Reply& out) { out.respond(200, std::string(5000, 'x')); });
    server.route("/big-chunked", [](const Request&, Reply& out) {
      // No length up front: only counting the bytes as they come can stop this one.
      if (!out.startChunked()) return;
      for (int i = 0; i < 10; ++i) {
        if (!out.chunk(std::string(500, 'y'))) return;
      }
      out.send("0\r\n\r\n");
    });
    server.route("/stall", [this](const Request&, Reply& out) {
      stallStarted = true;
      holdUntilReleased();
      out.respond(200, "too late");
    });
    server.route("/trickle", [this](const Request&, Reply& out) {
      out.startChunked();
      out.chunk("a");
      holdUntilReleased();
    });
    server.route("/hop", [](const Request&, Reply& out) {
      out.respond(302, "", "Location: /text\r\n");
    });
    server.route("/loop", [](const Request&, Reply& out) {
      out.respond(302, "", "Location: /loop\r\n");
    });
    server.route("/to-ftp", [this](const Request&, Reply& out) {
      // curl would follow ftp on its own; only the client's redirect rule stops it.
      out.respond(302, "", "Location: ftp://127.0.0.1:" + std::to_string(server.port()) + "/\r\n");
    });
  }

  void TearDown() override { released = true; }

  void holdUntilReleased() {
    for (int i = 0; i < 1000 && !released && !server.stopping(); ++i) {
      std::this_thread::sleep_for(10ms);
    }
  }

  std::string url(const std::string& target) const { return server.url(target); }

  std::string rawRequest() {
    std::lock_guard lock(rawMutex);
    return raw;
  }

  std::atomic<bool> stallStarted{false};
  std::atomic<bool> released{false};
  std::mutex rawMutex;
  std::string raw;  // the last request to /headers, as it arrived
  sbtest::LogCapture log;
  test::TestHttpServer server;  // last, so it stops before the flags its handlers read go
};

TEST_F(WebClientTest, HeadersArriveExactlyAsGiven) {
  WebClient client;
  auto r = client.get(url("/headers"),
                      {{"X-Game-Key", "abc 123; q=0.5, =:/"}, {"X-Empty", ""}, {"x-lower", "v"}});
  ASSERT_TRUE(waitDone(*r));
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "seen");
  EXPECT_EQ(std::string(r->bytes().begin(), r->bytes().end()), "seen");
  const std::string sent = rawRequest();
  EXPECT_NE(sent.find("\r\nX-Game-Key: abc 123; q=0.5, =:/\r\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\r\nX-Empty:\r\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\r\nx-lower: v\r\n"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("User-Agent"), std::string::npos) << "nothing added of our own";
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
      {"/to-ftp", {}, false, 0, "\"ftp\" not supported"},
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
  EXPECT_TRUE(requests[4]->bytes().empty()) << "a cut-off body is not handed out";
}

TEST_F(WebClientTest, RefusedConnectionIsAnError) {
  // A port taken by a socket that is bound but never listens, held until the request is
  // done: the kernel answers a connection attempt there with a reset, and while the socket
  // holds the port (no address reuse asked for) no other program can bind it and listen. A
  // port closed again before the request would be free for anyone to take in between.
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(s, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                     ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
  if (bound) {
    WebClient client;
    auto r = client.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/text");
    EXPECT_TRUE(waitDone(*r));
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->status(), 0);
    EXPECT_NE(r->error().find("connect"), std::string::npos) << r->error();
  }
  ::close(s);
  EXPECT_TRUE(bound) << "no port could be bound on 127.0.0.1";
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
      {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/text", {}, "only http and https"},
      {"file:///etc/passwd", {}, "only http and https"},
      {"http://", {}, "no host"},
      {url("/a b"), {}, "space"},
      {good, {{"X-Game-Key", "a\r\nX-Injected: 1"}}, "line break"},
      {good, {{"X-Game-Key", "a\nX-Injected: 1"}}, "line break"},
      {good, {{"X-Injected: 1\r\nX-Game-Key", "a"}}, "line break"},
      {good, {{"Bad Name", "a"}}, "not allowed"},
      {good, {{"X-Name:", "a"}}, "not allowed"},
      {good, {{"", "a"}}, "empty name"},
      {good, {{"X-Game-Key", std::string("a\0b", 3)}}, "NUL"},
  };
  WebLimits one;
  one.maxParallel = 1;  // strictly in order: anything queued by mistake would reach the server first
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
  EXPECT_EQ(server.hits(), 1);
  EXPECT_EQ(rawRequest().find("X-Injected"), std::string::npos);
}

TEST_F(WebClientTest, ParallelRequestsEachGetTheirOwnAnswer) {
  WebLimits two;
  two.maxParallel = 2;
  WebClient client(two);
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 7; ++i) requests.push_back(client.get(url("/text?" + std::to_string(i))));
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
  EXPECT_EQ(server.hits(), 1) << "the waiting request never reached the server";
}

}  // namespace
}  // namespace sb
