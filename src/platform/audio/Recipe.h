#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sb {

/// A value that moves from `from` to `to` over a layer's length (equal ends: a constant).
struct Sweep {
  float from = 0;
  float to = 0;
  bool exponential = true;  // pitch and cut-off sweeps sound even when exponential
};

/// Attack (linear rise), hold (full level), decay (fall to zero shaped by curve: 1 linear,
/// higher values drop faster at first). A negative decay lasts until the layer ends.
struct Envelope {
  float attack = 0.002f;
  float hold = 0;
  float decay = -1;
  float curve = 1;
};

enum class Wave { Sine, Square, Saw, Triangle };

/// One pitched note of a tune; a rest has frequency 0.
struct Note {
  float frequency = 0;
  float start = 0;   // seconds from the layer's start
  float length = 0;  // seconds
};

/// One sound source in a recipe, rendered and mixed into the clip.
struct Layer {
  enum class Kind { Noise, Tone, Notes };
  Kind kind = Kind::Noise;
  float start = 0;
  float length = -1;  // negative: until the clip ends (tunes: the length of their notes)
  float volume = 1;
  Envelope envelope;
  std::optional<Sweep> lowpass;
  float highpass = 0;  // Hz; 0 is off
  int repeatCount = 1;
  float repeatEvery = 0;
  float repeatFade = 1;  // each repeat's volume is the previous one's times this
  std::uint32_t seed = 1;

  // noise
  bool brown = false;  // low rumble instead of hiss
  float grain = 0;     // Hz; above 0 the noise is chopped into random-level grains (crackle)

  // tone and notes
  Wave wave = Wave::Sine;
  Sweep frequency;
  float vibratoRate = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
  float jitterRate = 0, jitterDepth = 0;    // random pitch steps, as a fraction
  float roughness = 0;                      // 0 pure tone .. 1 tone ring-modulated by noise

  // notes
  std::vector<Note> notes;
  float legato = 0.9f;  // fraction of each note that sounds
};

/// A whole clip: its length, sample rate, loudness and layers.
struct Recipe {
  float duration = 0;
  int sampleRate = 44100;
  float peak = 0.9f;  // the mix is scaled so its loudest sample reaches this
  std::vector<Layer> layers;
};

/// Longest clip a recipe may ask for; anything longer is a typo, not a sound.
inline constexpr float kMaxRecipeSeconds = 30.0f;

/// Reads a recipe from JSON. On bad data returns nothing and sets `error` to the field's path
/// and the problem ("layers[1].freq: missing field").
std::optional<Recipe> parseRecipe(const nlohmann::json& json, std::string& error);

}  // namespace sb
