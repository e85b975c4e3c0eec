#include "platform/core/QuitRequest.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

namespace sb {
namespace {

std::atomic<bool> asked{false};
std::atomic<int> signalled{0};
int wakePipe[2] = {-1, -1};  // the handler wakes the watchdog through it

struct Poller {
  std::mutex mutex;
  std::function<bool()> poll;
  std::thread::id owner;
  std::chrono::steady_clock::time_point last;
};
Poller& poller() {
  static Poller p;
  return p;
}

void say(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, n);
}

extern "C" void onQuitSignal(int sig) {
  const int saved = errno;
  if (asked.exchange(true) && signalled.load() != 0) {
    say("stickbox: asked twice to quit; ending now\n");
    ::_exit(128 + sig);
  }
  signalled.store(sig);
  const char byte = static_cast<char>(sig);
  [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

void watchdog(int graceSeconds) {
  char sig = 0;
  while (::read(wakePipe[0], &sig, 1) < 0 && errno == EINTR) {
  }
  std::this_thread::sleep_for(std::chrono::seconds(graceSeconds));
  say("stickbox: still running long after being asked to quit; ending now\n");
  ::_exit(128 + static_cast<unsigned char>(sig));
}

}  // namespace

void installQuitHandlers(int graceSeconds) {
#ifdef __EMSCRIPTEN__
  // A page is never sent signals, and it has no thread for the watchdog: closing the tab ends it.
  (void)graceSeconds;
#else
  static std::once_flag once;
  std::call_once(once, [graceSeconds] {
    if (::pipe2(wakePipe, O_CLOEXEC) != 0) return;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read or a wait the signal lands in comes back early.
    action.sa_flags = 0;
    std::thread(watchdog, graceSeconds).detach();
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
  });
#endif
}

bool quitRequested() {
  if (asked.load(std::memory_order_relaxed)) return true;
  Poller& p = poller();
  std::unique_lock lock(p.mutex, std::try_to_lock);
  if (!lock || !p.poll || p.owner != std::this_thread::get_id()) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now - p.last < std::chrono::milliseconds(20)) return false;
  p.last = now;
  if (p.poll()) asked.store(true);
  return asked.load();
}

int quitSignal() { return signalled.load(); }

int quitExitCode() {
  const int sig = signalled.load();
  return sig != 0 ? 128 + sig : 0;
}

void requestQuit() { asked.store(true); }

void setQuitPoller(std::function<bool()> poll) {
  Poller& p = poller();
  std::lock_guard lock(p.mutex);
  p.poll = std::move(poll);
  p.owner = std::this_thread::get_id();
  p.last = {};
}

void resetQuitRequest() {
  asked.store(false);
  signalled.store(0);
}

}  // namespace sb
