/*
 * Carries one finished answer from the thread that completes it to the thread that polls. The
 * finishing side fills plain fields without a lock, then raises an atomic flag; the getters assert
 * that flag before reading them.
 */
#include "platform/services/WebRequest.h"

#include <cassert>

namespace sb {

const std::string& WebRequest::error() const {
  assert(done() && "read a web request's answer only after done()");
  return error_;
}

long WebRequest::status() const {
  assert(done() && "read a web request's answer only after done()");
  return status_;
}

const std::string& WebRequest::text() const {
  assert(done() && "read a web request's answer only after done()");
  return text_;
}

const std::vector<std::uint8_t>& WebRequest::bytes() const {
  assert(done() && "read a web request's answer only after done()");
  return bytes_;
}

void WebRequest::finish(long status, std::string error, std::string body) {
  assert(!done() && "a web request finishes once");
  status_ = status;
  error_ = std::move(error);
  // The bytes are copied first because the next line moves body away.
  bytes_.assign(body.begin(), body.end());
  text_ = std::move(body);
  // Pairs with the acquire load in done(): a thread that sees true also sees the fields written
  // above, so this store must stay last.
  done_.store(true, std::memory_order_release);
}

}  // namespace sb
