#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sb {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRoughness = 300;  // Hz: how fast a rough voice's level shakes
constexpr int kSweepBlock = 32;  // sweeps move slowly: a new pitch or cut-off every 0.7 ms is plenty
constexpr float kTailFade = 0.003f;  // seconds of fade at every cut, so no segment ends in a click

// xorshift32: cheap, seeded, the same on every platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed * 2654435761u | 1u) {}
  /// Uniform in [-1, 1).
  float next() { return static_cast<float>(step()) * (2.0f / 4294967296.0f) - 1.0f; }
  /// Uniform in [0, 1).
  float unit() { return static_cast<float>(step()) * (1.0f / 4294967296.0f); }

 private:
  std::uint32_t step() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  std::uint32_t s_;
};

float poleCoefficient(float cutoff, float sampleRate) { return 1.0f - std::exp(-kTwoPi * cutoff / sampleRate); }

float sweepAt(const Sweep& s, float u) {
  if (s.from == s.to) return s.from;
  return s.exponential ? s.from * std::pow(s.to / s.from, u) : s.from + (s.to - s.from) * u;
}

float waveAt(Wave w, float phase) {
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
  }
  return 0;
}

// Level of an envelope at t seconds into a segment that sounds for `length` seconds.
float envelopeAt(const Envelope& e, float t, float length) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.hold) return 1;
  t -= e.hold;
  float decay = e.decay > 0 ? e.decay : std::max(length - e.attack - e.hold, 1e-4f);
  float u = t / decay;
  if (u >= 1) return 0;
  return e.curve == 1 ? 1 - u : std::pow(1 - u, e.curve);
}

void fadeTail(float* out, int count, float sampleRate) {
  int n = std::min(static_cast<int>(kTailFade * sampleRate), count / 4);
  for (int i = 0; i < n; ++i) out[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// A pitched source (tones and the notes of a tune) with vibrato, jitter and roughness.
void renderPitched(const Layer& l, const Sweep& pitch, float fullLength, const Envelope& env, float* out, int count,
                   float sampleRate, Noise& noise) {
  const float dt = 1.0f / sampleRate;
  const int jitterPeriod = l.jitterRate > 0 ? std::max(1, static_cast<int>(sampleRate / l.jitterRate)) : 0;
  float jitter = 1;
  float phase = 0;
  const float roughPole = poleCoefficient(kRoughness, sampleRate);
  // Uniform noise has a variance of 1/3; this brings the smoothed noise back to a spread of 0.6.
  const float roughGain = std::sqrt(3 * (2 - roughPole) / roughPole) * 0.6f;
  float rough = 0;
  float swept = pitch.from;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    if (i % kSweepBlock == 0) swept = sweepAt(pitch, t / fullLength);
    float f = swept;
    if (l.vibratoDepth > 0) f *= 1 + l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
    if (jitterPeriod && i % jitterPeriod == 0) jitter = 1 + l.jitterDepth * noise.next();
    f *= jitter;
    phase += f * dt;
    phase -= std::floor(phase);
    float s = waveAt(l.wave, phase);
    if (l.roughness > 0) {
      // Slow noise (a few hundred Hz wide) shaking the level: rasp and growl, not hiss.
      rough += roughPole * (noise.next() - rough);
      s *= (1 - l.roughness) + l.roughness * roughGain * rough;
    }
    out[i] = s * envelopeAt(env, t, fullLength);
  }
}

void renderNoise(const Layer& l, float fullLength, float* out, int count, float sampleRate, Noise& noise) {
  const float dt = 1.0f / sampleRate;
  const int grainPeriod = l.grain > 0 ? std::max(1, static_cast<int>(sampleRate / l.grain)) : 0;
  float grain = 1;
  float brown = 0;
  for (int i = 0; i < count; ++i) {
    float s = noise.next();
    if (l.brown) {
      brown = (brown + 0.02f * s) / 1.02f;  // a leaky integral of white noise: rumble
      s = brown * 3.5f;
    }
    if (grainPeriod && i % grainPeriod == 0) {
      float g = noise.unit();
      grain = g * g;  // mostly quiet grains with a few loud ones: crackle, not hiss
    }
    out[i] = s * grain * envelopeAt(l.envelope, static_cast<float>(i) * dt, fullLength);
  }
}

void renderNotes(const Layer& l, float* out, int count, float sampleRate, Noise& noise) {
  for (const Note& n : l.notes) {
    if (n.frequency <= 0) continue;
    const int first = static_cast<int>(n.start * sampleRate);
    const float sounding = n.length * l.legato;
    const int len = std::min(static_cast<int>(sounding * sampleRate), count - first);
    if (len <= 0) continue;
    Sweep pitch{n.frequency, n.frequency, true};
    renderPitched(l, pitch, sounding, l.envelope, out + first, len, sampleRate, noise);
    fadeTail(out + first, len, sampleRate);
  }
}

// High-pass then low-pass, one pole each; the low-pass cut-off may sweep over the layer.
void filter(const Layer& l, float* buf, int count, float fullLength, float sampleRate) {
  if (l.highpass > 0) {
    const float a = poleCoefficient(l.highpass, sampleRate);
    float low = 0;
    for (int i = 0; i < count; ++i) {
      low += a * (buf[i] - low);
      buf[i] -= low;
    }
  }
  if (l.lowpass) {
    float y = 0;
    float a = 0;
    for (int i = 0; i < count; ++i) {
      if (i % kSweepBlock == 0)
        a = poleCoefficient(sweepAt(*l.lowpass, static_cast<float>(i) / sampleRate / fullLength), sampleRate);
      y += a * (buf[i] - y);
      buf[i] = y;
    }
  }
}

}  // namespace

PcmClip renderRecipe(const Recipe& recipe) {
  const float rate = static_cast<float>(recipe.sampleRate);
  const int total = static_cast<int>(std::lround(recipe.duration * rate));
  std::vector<float> mix(static_cast<std::size_t>(total), 0.0f);
  std::vector<float> segment;

  for (const Layer& l : recipe.layers) {
    float gain = l.volume;
    for (int r = 0; r < l.repeatCount; ++r, gain *= l.repeatFade) {
      const float begin = l.start + static_cast<float>(r) * l.repeatEvery;
      if (begin >= recipe.duration) break;  // also keeps the sample index below in range
      const int first = static_cast<int>(begin * rate);
      if (first >= total) break;
      const float length = l.length > 0 ? l.length : recipe.duration - begin;
      const int count = std::min(static_cast<int>(length * rate), total - first);
      if (count <= 0) continue;
      segment.assign(static_cast<std::size_t>(count), 0.0f);
      Noise noise(l.seed + static_cast<std::uint32_t>(r) * 101u);
      switch (l.kind) {
        case Layer::Kind::Noise: renderNoise(l, length, segment.data(), count, rate, noise); break;
        case Layer::Kind::Tone:
          renderPitched(l, l.frequency, length, l.envelope, segment.data(), count, rate, noise);
          break;
        case Layer::Kind::Notes: renderNotes(l, segment.data(), count, rate, noise); break;
      }
      filter(l, segment.data(), count, length, rate);
      fadeTail(segment.data(), count, rate);
      for (int i = 0; i < count; ++i) mix[static_cast<std::size_t>(first + i)] += gain * segment[i];
    }
  }

  float loudest = 0;
  for (float s : mix) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0 ? recipe.peak / loudest : 0.0f;
  PcmClip clip;
  clip.sampleRate = recipe.sampleRate;
  clip.samples.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    float v = std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f;
    clip.samples[i] = static_cast<std::int16_t>(std::lround(v));
  }
  return clip;
}

}  // namespace sb
