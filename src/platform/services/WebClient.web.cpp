// The browser's web client: requests go through the page's fetch (emscripten's fetch API), on
// the page's own event loop, so nothing here needs a thread; the game polls them as on the
// desktop. The same addresses and headers are refused, the same size cap and time limit hold,
// and a request the browser blocks (another origin without permission, no network) is the same
// quiet failure as a server that never answers. Redirects are the browser's to follow: it
// allows only http and https and stops a loop by itself.
#include <emscripten/fetch.h>

#include <cassert>
#include <cstring>
#include <deque>
#include <set>

#include "platform/core/Log.h"
#include "platform/services/LinkAddress.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebHeaders.h"

namespace sb {

namespace {

struct Pending {
  std::shared_ptr<WebRequest> request;
  WebClient::Headers headers;
};

}  // namespace

struct WebClient::Impl {
  struct Transfer {
    Impl* owner = nullptr;
    std::shared_ptr<WebRequest> request;
    std::vector<std::string> headerText;     // name, value, name, value ...
    std::vector<const char*> headerPointers;  // into headerText, then a null
    emscripten_fetch_t* fetch = nullptr;
  };

  WebLimits limits;
  std::deque<Pending> queue;
  std::set<Transfer*> active;

  void fail(const std::shared_ptr<WebRequest>& request, const std::string& why, long status = 0, std::string body = {}) {
    logWarning("web request for " + addressForLog(request->url()) + " failed: " + why);
    WebClient::finish(*request, status, why, std::move(body));
  }

  void startWaiting() {
    while (!queue.empty() && active.size() < static_cast<std::size_t>(limits.maxParallel)) {
      Pending p = std::move(queue.front());
      queue.pop_front();
      start(std::move(p));
    }
  }

  void start(Pending p) {
    auto* t = new Transfer;
    t->owner = this;
    t->request = std::move(p.request);
    for (auto& [name, value] : p.headers) {
      t->headerText.push_back(std::move(name));
      t->headerText.push_back(std::move(value));
    }
    for (const std::string& s : t->headerText) t->headerPointers.push_back(s.c_str());
    t->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
    attr.requestHeaders = t->headerPointers.data();
    attr.userData = t;
    attr.onsuccess = [](emscripten_fetch_t* f) { done(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { done(f, false); };
    attr.onprogress = [](emscripten_fetch_t* f) {
      auto* t = static_cast<Transfer*>(f->userData);
      const std::uint64_t seen = f->dataOffset + f->numBytes;
      if (seen > t->owner->limits.maxBodyBytes || f->totalBytes > t->owner->limits.maxBodyBytes) {
        t->owner->fail(t->request, "the answer is larger than the limit of " +
                                       std::to_string(t->owner->limits.maxBodyBytes) + " bytes");
        finishTransfer(t);  // closing aborts the download; no other callback comes
      }
    };
    active.insert(t);
    t->fetch = emscripten_fetch(&attr, t->request->url().c_str());
    if (!t->fetch) {
      fail(t->request, "the browser could not start the request");
      finishTransfer(t);
    }
  }

  static void done(emscripten_fetch_t* f, bool succeeded) {
    auto* t = static_cast<Transfer*>(f->userData);
    Impl* impl = t->owner;
    const long status = f->status;
    std::string body;
    if (f->data && f->numBytes > 0) body.assign(f->data, static_cast<std::size_t>(f->numBytes));
    if (body.size() > impl->limits.maxBodyBytes) {
      impl->fail(t->request, "the answer is larger than the limit of " + std::to_string(impl->limits.maxBodyBytes) + " bytes");
    } else if (!succeeded && status == 0) {
      // The browser tells a page no more than this: refused, unreachable, blocked or timed out.
      impl->fail(t->request, "no answer (the browser refused or could not reach the address)");
    } else if (status < 200 || status > 299) {
      impl->fail(t->request, "the server answered HTTP " + std::to_string(status), status, std::move(body));
    } else {
      WebClient::finish(*t->request, status, {}, std::move(body));
    }
    finishTransfer(t);
  }

  static void finishTransfer(Transfer* t) {
    Impl* impl = t->owner;
    if (t->fetch) emscripten_fetch_close(t->fetch);
    impl->active.erase(t);
    delete t;
    impl->startWaiting();
  }
};

void WebClient::finish(WebRequest& request, long status, std::string error, std::string body) {
  request.finish(status, std::move(error), std::move(body));
}

WebClient::WebClient(WebLimits limits) : impl_(std::make_unique<Impl>()) {
  assert(limits.maxParallel >= 1 && limits.maxBodyBytes > 0);
  impl_->limits = limits;
}

WebClient::~WebClient() {
  for (Pending& p : impl_->queue) impl_->fail(p.request, "cancelled: the web client was shut down");
  impl_->queue.clear();
  while (!impl_->active.empty()) {
    Impl::Transfer* t = *impl_->active.begin();
    impl_->fail(t->request, "cancelled: the web client was shut down");
    if (t->fetch) emscripten_fetch_close(t->fetch);
    impl_->active.erase(t);
    delete t;
  }
}

const WebLimits& WebClient::limits() const { return impl_->limits; }

std::shared_ptr<WebRequest> WebClient::get(std::string url, Headers headers) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
  std::string problem = webAddressProblem(request->url());
  for (const auto& [name, value] : headers) {
    if (!problem.empty()) break;
    problem = headerProblem(name, value);
  }
  if (!problem.empty()) {
    impl_->fail(request, problem);
    return request;
  }
  impl_->queue.push_back({request, std::move(headers)});
  impl_->startWaiting();
  return request;
}

}  // namespace sb
