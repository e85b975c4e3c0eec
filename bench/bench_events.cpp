// What an event site costs: the same small piece of game work (a hit on a health bar) with no
// site, with a site while nobody listens, and with a site writing to a sink that throws the
// text away. Prints ns per call and each against the plain work.
//   bench_engine --events [CALLS]   (default 20000000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/EventLog.h"

namespace {

struct Discard : sb::EventSink {
  std::size_t bytes = 0;
  void write(std::string_view kind, const sb::EventFields& f) override { bytes += kind.size() + f.text().size(); }
};

struct Health {
  int health = 10;
  float bar = 1;
};

// Kept out of line so each variant's loop does the same call.
[[gnu::noinline]] void hitPlain(Health& h, int minus) {
  h.health -= minus;
  h.bar -= static_cast<float>(minus) / 5.7f;
  if (h.health <= 0) h.health = 10;
}

[[gnu::noinline]] void hitLogged(Health& h, int minus) {
  h.health -= minus;
  h.bar -= static_cast<float>(minus) / 5.7f;
  sb::emitEvent("damage", [&](sb::EventFields& f) {
    f.add("ragdoll", "Stick(Clone)").add("amount", minus).add("health", h.health).add("source", "bench");
  });
  if (h.health <= 0) h.health = 10;
}

template <class F>
double nsPerCall(long calls, F&& hit) {
  Health h;
  const auto t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) hit(h, static_cast<int>(i & 3));
  const auto t1 = std::chrono::steady_clock::now();
  if (h.health == 12345) std::printf(" ");  // keeps the work alive
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(calls);
}

}  // namespace

int benchEvents(int argc, char** argv) {
  long calls = argc > 1 ? std::atol(argv[1]) : 20'000'000;
  if (calls <= 0) calls = 20'000'000;
  // Best of three rounds each, interleaved, so a noisy neighbour hurts all variants alike.
  double plain = 1e30, off = 1e30, on = 1e30;
  Discard sink;
  for (int round = 0; round < 3; ++round) {
    plain = std::min(plain, nsPerCall(calls, hitPlain));
    off = std::min(off, nsPerCall(calls, hitLogged));
    sb::setEventSink(&sink);
    on = std::min(on, nsPerCall(calls / 20, hitLogged));
    sb::setEventSink(nullptr);
  }
  std::printf("event site: %ld calls\n", calls);
  std::printf("%-22s %10s %8s\n", "", "ns/call", "ratio");
  std::printf("%-22s %10.2f %8.3f\n", "no site (baseline)", plain, 1.0);
  std::printf("%-22s %10.2f %8.3f\n", "site, log off", off, off / plain);
  std::printf("%-22s %10.2f %8.3f\n", "site, log on", on, on / plain);
  return sink.bytes == 0 ? 1 : 0;
}
