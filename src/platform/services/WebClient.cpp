#include "platform/services/WebClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cassert>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/LinkAddress.h"
#include "platform/services/WebHeaders.h"

namespace sb {
namespace {

// curl_global_init is not safe to race with itself; a function-local static runs it once.
bool curlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  const std::atomic<bool>* stopping = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  // Answers without a length (chunked, or a lying server) are stopped the moment they pass
  // the cap, not after the whole thing has been held in memory.
  if (t->body.size() + n > t->cap) {
    t->overCap = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->stopping->load(std::memory_order_relaxed) ? 1 : 0;
}

struct Pending {
  std::shared_ptr<WebRequest> request;
  std::vector<std::string> headerLines;
};

}  // namespace

struct WebClient::Impl {
  WebLimits limits;
  CURLM* multi = nullptr;
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::deque<Pending> queue;  // guarded by mutex
  std::thread worker;

  void run();
  bool start(Pending& pending, std::map<CURL*, std::unique_ptr<Transfer>>& active);
  void complete(Transfer& t, CURLcode result);
  void fail(const std::shared_ptr<WebRequest>& request, const std::string& why, long status = 0,
            std::string body = {});
};

void WebClient::finish(WebRequest& request, long status, std::string error, std::string body) {
  request.finish(status, std::move(error), std::move(body));
}

void WebClient::Impl::fail(const std::shared_ptr<WebRequest>& request, const std::string& why,
                           long status, std::string body) {
  logWarning("web request for " + addressForLog(request->url()) + " failed: " + why);
  WebClient::finish(*request, status, why, std::move(body));
}

bool WebClient::Impl::start(Pending& pending,
                            std::map<CURL*, std::unique_ptr<Transfer>>& active) {
  auto t = std::make_unique<Transfer>();
  t->request = pending.request;
  t->cap = limits.maxBodyBytes;
  t->stopping = &stopping;
  t->easy = curl_easy_init();
  if (!t->easy) {
    fail(t->request, "the web library could not start a transfer");
    return false;
  }
  for (const std::string& line : pending.headerLines) {
    curl_slist* grown = curl_slist_append(t->headers, line.c_str());
    if (!grown) {
      fail(t->request, "out of memory for request headers");
      return false;
    }
    t->headers = grown;
  }
  CURL* e = t->easy;
  const auto cap = static_cast<curl_off_t>(limits.maxBodyBytes);
  bool set = curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str()) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSec) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, cap) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get()) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_PRIVATE, t.get()) == CURLE_OK;
  // Refusing to run is safer than running without the protocol, certificate or size limits.
  if (!set) {
    fail(t->request, "the web library refused one of the transfer's safety settings");
    return false;
  }
  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    fail(t->request, "the web library could not queue the transfer");
    return false;
  }
  active.emplace(e, std::move(t));
  return true;
}

void WebClient::Impl::complete(Transfer& t, CURLcode result) {
  if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
    fail(t.request, "the answer is larger than the limit of " +
                        std::to_string(limits.maxBodyBytes) + " bytes");
    return;
  }
  if (result != CURLE_OK) {
    std::string why = curl_easy_strerror(result);
    if (t.errorText[0] != '\0') why += std::string(" (") + t.errorText + ")";
    fail(t.request, why);
    return;
  }
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    // The body of an error page is kept; some servers explain themselves in it.
    fail(t.request, "the server answered HTTP " + std::to_string(status), status,
         std::move(t.body));
    return;
  }
  WebClient::finish(*t.request, status, {}, std::move(t.body));
}

void WebClient::Impl::run() {
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  const std::size_t parallel = static_cast<std::size_t>(limits.maxParallel);
  while (!stopping.load()) {
    while (active.size() < parallel) {
      Pending next;
      {
        std::lock_guard lock(mutex);
        if (queue.empty()) break;
        next = std::move(queue.front());
        queue.pop_front();
      }
      start(next, active);
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active.find(msg->easy_handle);
      assert(it != active.end());
      CURLcode result = msg->data.result;  // msg is invalid once the handle is removed
      curl_multi_remove_handle(multi, it->first);
      if (!stopping.load()) complete(*it->second, result);
      else fail(it->second->request, "cancelled: the web client was shut down");
      active.erase(it);
    }
    bool waiting = false;
    {
      std::lock_guard lock(mutex);
      waiting = !queue.empty();
    }
    if (waiting && active.size() < parallel) continue;
    // Sleeps until a socket is ready, a timer is due, or get()/the destructor wakes us.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [easy, t] : active) {
    curl_multi_remove_handle(multi, easy);
    fail(t->request, "cancelled: the web client was shut down");
  }
  active.clear();
  std::deque<Pending> rest;
  {
    std::lock_guard lock(mutex);
    rest.swap(queue);
  }
  for (Pending& p : rest) fail(p.request, "cancelled: the web client was shut down");
}

WebClient::WebClient(WebLimits limits) : impl_(std::make_unique<Impl>()) {
  assert(limits.maxParallel >= 1 && limits.maxBodyBytes > 0);
  impl_->limits = limits;
  if (!curlReady()) {
    logError("the web library could not be initialised; downloads will fail");
    return;
  }
  impl_->multi = curl_multi_init();
  if (!impl_->multi) {
    logError("the web library could not create a transfer set; downloads will fail");
    return;
  }
  impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

WebClient::~WebClient() {
  impl_->stopping.store(true);
  if (impl_->multi) curl_multi_wakeup(impl_->multi);
  if (impl_->worker.joinable()) impl_->worker.join();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

const WebLimits& WebClient::limits() const { return impl_->limits; }

std::shared_ptr<WebRequest> WebClient::get(std::string url, Headers headers) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
  std::string problem = webAddressProblem(request->url());
  Pending pending{request, {}};
  for (const auto& [name, value] : headers) {
    if (!problem.empty()) break;
    problem = headerProblem(name, value);
    // "Name:" alone would tell curl to drop the header; "Name;" is its way to send it empty.
    pending.headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
  }
  if (problem.empty() && !impl_->worker.joinable()) problem = "the web library is not available";
  if (!problem.empty()) {
    impl_->fail(request, problem);
    return request;
  }
  {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.push_back(std::move(pending));
  }
  curl_multi_wakeup(impl_->multi);
  return request;
}

}  // namespace sb
