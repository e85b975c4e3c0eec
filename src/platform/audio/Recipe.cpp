/*
 * Checks a parsed JSON sound recipe and turns it into a Recipe, or into one message naming the
 * field at fault. parseRecipe() reads the top-level fields and hands each layer to readLayer(),
 * which picks the permitted fields from the layer's type and uses small helpers for sweeps, waves,
 * modulation and tunes. A Reader wraps each object, rejects unknown keys and checks ranges. The
 * first problem throws a BadField, which ends the whole parse. The sample rate has to be read
 * before the layers, because half of it caps their frequencies.
 */
#include "platform/audio/Recipe.h"

#include <cmath>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace sb {
namespace {

using json = nlohmann::json;

// Thrown inside the reader only; parseRecipe turns it into the error text.
struct BadField {
  // Dotted place of the field within the recipe, such as "layers[0].envelope.decay".
  std::string path;
  std::string problem;
};

std::string join(const std::string& path, std::string_view key) {
  // The recipe itself has an empty path, so its fields read "peak" and not ".peak".
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Stream formatting drops trailing zeros: 0.5 shows as "0.5", where std::to_string would give
// "0.500000".
std::string show(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Walks one JSON object, knowing its path for messages and which keys it may hold.
class Reader {
 public:
  Reader(const json& object, std::string path, const std::vector<std::string_view>& allowed,
         const std::string& owner = "")
      : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw BadField{path_.empty() ? "recipe" : path_, "must be an object"};
    // Unknown keys are refused at construction, before any value is read, so a misspelt optional
    // field is reported instead of quietly taking its default. A "grain" in a tone layer gives
    // "layers[1].grain: unknown field for a tone layer".
    for (const auto& [key, value] : object_.items()) {
      bool known = key == "comment";  // authors may leave notes anywhere
      for (std::string_view a : allowed) known = known || key == a;
      if (!known) throw BadField{join(path_, key), owner.empty() ? "unknown field" : "unknown field for " + owner};
    }
  }

  bool has(std::string_view key) const { return object_.contains(key); }
  const json& at(std::string_view key) const {
    auto it = object_.find(key);
    if (it == object_.end()) throw BadField{path(key), "missing field"};
    return *it;
  }
  std::string path(std::string_view key) const { return join(path_, key); }

  float number(std::string_view key, float lo, float hi) const {
    const json& v = at(key);
    if (!v.is_number()) throw BadField{path(key), "must be a number"};
    double d = v.get<double>();
    // Checked as a double, before narrowing to float, so that the message shows the value as
    // written.
    if (!std::isfinite(d) || d < lo || d > hi)
      throw BadField{path(key), "is " + show(d) + ", must be between " + show(lo) + " and " + show(hi)};
    return static_cast<float>(d);
  }
  float number(std::string_view key, float lo, float hi, float fallback) const {
    // The fallback covers an absent field only and is not range-checked; a field that is present
    // but bad still throws.
    return has(key) ? number(key, lo, hi) : fallback;
  }
  // Like number(), but the lower bound itself is not allowed (lengths, frequencies).
  float positive(std::string_view key, float hi) const {
    // number() lets 0 through, so it is refused here. The test is on the narrowed float, which
    // also catches a value such as 1e-60 that becomes 0 as a float.
    float v = number(key, 0, hi);
    if (v <= 0) throw BadField{path(key), "must be above 0"};
    return v;
  }
  int integer(std::string_view key, int lo, int hi) const {
    const json& v = at(key);
    // The JSON type decides, not the value: 3 is accepted and 3.0 is not.
    if (!v.is_number_integer()) throw BadField{path(key), "must be a whole number"};
    auto i = v.get<long long>();
    if (i < lo || i > hi)
      throw BadField{path(key), "is " + std::to_string(i) + ", must be between " + std::to_string(lo) + " and " +
                                    std::to_string(hi)};
    return static_cast<int>(i);
  }
  std::string text(std::string_view key) const {
    const json& v = at(key);
    if (!v.is_string()) throw BadField{path(key), "must be a string"};
    return v.get<std::string>();
  }

 private:
  // A reference, not a copy: the JSON must outlive the Reader.
  const json& object_;
  std::string path_;
};

constexpr float kMaxS = kMaxRecipeSeconds;

// A number, or {"from", "to", "curve": "exp" | "linear"}: a constant or a sweep.
Sweep readSweep(const Reader& r, std::string_view key, float hi) {
  const json& v = r.at(key);
  Sweep s;
  if (v.is_number()) {
    // A plain number is a sweep with equal ends, so later code handles a single form.
    s.from = s.to = r.positive(key, hi);
    return s;
  }
  if (!v.is_object()) throw BadField{r.path(key), "must be a number or {\"from\", \"to\"}"};
  Reader sw(v, r.path(key), {"from", "to", "curve"});
  // Both ends must be above 0, since an exponential curve can neither leave nor reach 0.
  s.from = sw.positive("from", hi);
  s.to = sw.positive("to", hi);
  // "exp" is accepted but sets nothing: it names the Sweep's default, which also holds when the
  // field is absent.
  if (sw.has("curve")) {
    std::string c = sw.text("curve");
    if (c == "linear") s.exponential = false;
    else if (c != "exp") throw BadField{sw.path("curve"), "is \"" + c + "\", must be \"exp\" or \"linear\""};
  }
  return s;
}

Wave readWave(const Reader& r) {
  if (!r.has("wave")) return Wave::Sine;
  std::string w = r.text("wave");
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "triangle") return Wave::Triangle;
  throw BadField{r.path("wave"), "is \"" + w + "\", must be sine, square, saw or triangle"};
}

void readRate(const Reader& r, std::string_view key, float maxRate, float& rate, float& depth) {
  // Without the key, rate and depth keep the values the caller passed in. With it, both fields are
  // required.
  if (!r.has(key)) return;
  Reader m(r.at(key), r.path(key), {"rate", "depth"});
  rate = m.positive("rate", maxRate);
  depth = m.number("depth", 0, 1);
}

// Semitones above C for the letter names.
int letterSemitone(char c) {
  // The steps are uneven because E to F and B to C are one semitone apart. -1 marks a character
  // that is not a note letter.
  switch (c) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// "C5 E5:2 -:1 Bb4:0.5": a note name (letter, # or b, octave) or "-" for a rest, then an
// optional ":beats" (default 1).
std::vector<Note> readNotes(const std::string& text, float beat, const std::string& path) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  // Running start time in seconds. At 0.5 s a beat, "C5 E5:2 -:1" gives starts 0, 0.5 and 1.5 and
  // ends at 2.
  float at = 0;
  while (in >> token) {
    std::string name = token;
    float beats = 1;
    if (auto colon = token.find(':'); colon != std::string::npos) {
      name = token.substr(0, colon);
      std::string b = token.substr(colon + 1);
      char* end = nullptr;
      beats = std::strtof(b.c_str(), &end);
      // `end` must reach the terminator, so "2x" is refused. Writing !(beats > 0) rather than
      // beats <= 0 refuses NaN as well.
      if (b.empty() || *end != '\0' || !(beats > 0) || beats > 64)
        throw BadField{path, "note \"" + token + "\": beats must be a number above 0 and at most 64"};
    }
    Note n;
    n.start = at;
    n.length = beats * beat;
    // A rest skips the pitch but is still stored and still moves the time on.
    if (name != "-") {
      std::size_t i = 0;
      // Only the letter may be in either case, so "bb4" is B flat 4. An empty name, as in ":2",
      // becomes '?' and fails as an unknown letter.
      const auto letter = name.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      int semi = letterSemitone(letter);
      if (semi < 0) throw BadField{path, "note \"" + token + "\": expected a letter A to G or - for a rest"};
      ++i;
      if (i < name.size() && name[i] == '#') ++semi, ++i;
      else if (i < name.size() && name[i] == 'b') --semi, ++i;
      // Exactly one character must remain, the octave digit: "C10" is refused. The size test comes
      // first, so for a bare "C" name[i] is not read.
      if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        throw BadField{path, "note \"" + token + "\": expected an octave 0 to 8 after the letter"};
      // MIDI note number, with C4 at 60 and A4 at 69, the 440 Hz reference. C5 is 12 * 6 + 0 = 72,
      // three semitones up, about 523.25 Hz. A flat C steps into the octave below: Cb4 is 59, the
      // same as B3.
      int midi = 12 * (name[i] - '0' + 1) + semi;
      n.frequency = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    }
    notes.push_back(n);
    at += n.length;
    // Rests count towards the limit. Checking after each note stops an overlong tune early.
    if (at > kMaxS) throw BadField{path, "the tune lasts over " + show(kMaxS) + " s"};
  }
  if (notes.empty()) throw BadField{path, "no notes"};
  return notes;
}

Layer readLayer(const json& v, const std::string& path, int index, float nyquist) {
  // "type" is read by hand because the Reader below needs the list of permitted fields, which
  // depends on it.
  if (!v.is_object()) throw BadField{path, "must be an object"};
  auto type = v.find("type");
  if (type == v.end()) throw BadField{path + ".type", "missing field"};
  if (!type->is_string()) throw BadField{path + ".type", "must be a string"};
  const std::string kind = type->get<std::string>();

  Layer l;
  // Which fields a layer may hold depends on its node.
  std::vector<std::string_view> allowed = {"type",    "start",    "length", "volume", "envelope",
                                           "lowpass", "highpass", "repeat", "seed"};
  if (kind == "noise") {
    l.kind = Layer::Kind::Noise;
    allowed.insert(allowed.end(), {"color", "grain"});
  } else if (kind == "tone") {
    l.kind = Layer::Kind::Tone;
    allowed.insert(allowed.end(), {"wave", "freq", "vibrato", "jitter", "roughness"});
  } else if (kind == "notes") {
    l.kind = Layer::Kind::Notes;
    allowed.insert(allowed.end(), {"wave", "tempo", "notes", "legato", "vibrato", "roughness"});
  } else {
    throw BadField{path + ".type", "unknown node \"" + kind + "\" (expected noise, tone or notes)"};
  }
  Reader r(v, path, allowed, "a " + kind + " layer");

  l.start = r.number("start", 0, kMaxS, 0);
  // positive() rules out 0 and below, so a negative length later on can only mean that none was
  // given.
  if (r.has("length")) l.length = r.positive("length", kMaxS);
  l.volume = r.number("volume", 0, 10, 1);
  // Each layer position gets its own default seed: 1 for layer 0, 7920 for layer 1, 15839 for
  // layer 2. Reordering layers without explicit seeds therefore changes their seeds.
  l.seed = static_cast<std::uint32_t>(r.has("seed") ? r.integer("seed", 0, 1 << 30) : 1 + 7919 * index);
  if (r.has("envelope")) {
    Reader e(r.at("envelope"), r.path("envelope"), {"attack", "hold", "decay", "curve"});
    // An omitted attack or decay keeps the Envelope's own default, while hold falls back to 0 and
    // curve to 1.
    l.envelope.attack = e.number("attack", 0, kMaxS, l.envelope.attack);
    l.envelope.hold = e.number("hold", 0, kMaxS, 0);
    if (e.has("decay")) l.envelope.decay = e.positive("decay", kMaxS);
    l.envelope.curve = e.number("curve", 0.1f, 20, 1);
  }
  if (r.has("lowpass")) l.lowpass = readSweep(r, "lowpass", nyquist);
  if (r.has("highpass")) l.highpass = r.positive("highpass", nyquist);
  if (r.has("repeat")) {
    // "count" and "every" are required once "repeat" is present; only "fade" may be left out.
    Reader rp(r.at("repeat"), r.path("repeat"), {"count", "every", "fade"});
    l.repeatCount = rp.integer("count", 1, 1000);
    l.repeatEvery = rp.number("every", 0, kMaxS);
    l.repeatFade = rp.number("fade", 0, 2, 1);
  }

  // The shared fields are done; what follows belongs to one kind of layer each.
  switch (l.kind) {
    case Layer::Kind::Noise:
      if (r.has("color")) {
        std::string c = r.text("color");
        if (c == "brown") l.brown = true;
        else if (c != "white") throw BadField{r.path("color"), "is \"" + c + "\", must be white or brown"};
      }
      if (r.has("grain")) l.grain = r.positive("grain", nyquist);
      break;
    case Layer::Kind::Tone:
      l.wave = readWave(r);
      l.frequency = readSweep(r, "freq", nyquist);
      readRate(r, "vibrato", 100, l.vibratoRate, l.vibratoDepth);
      readRate(r, "jitter", nyquist, l.jitterRate, l.jitterDepth);
      l.roughness = r.number("roughness", 0, 1, 0);
      break;
    case Layer::Kind::Notes: {
      l.wave = readWave(r);
      float tempo = r.number("tempo", 10, 1000);
      // 60 / tempo is the seconds per beat: a tempo of 120 gives 0.5.
      l.notes = readNotes(r.text("notes"), 60.0f / tempo, r.path("notes"));
      // The octave limit alone is not enough at low sample rates: at 8000 Hz the cap is 4000 Hz,
      // and C8 is about 4186 Hz.
      for (const Note& n : l.notes)
        if (n.frequency > nyquist) throw BadField{r.path("notes"), "a note is above half the sample rate"};
      l.legato = r.number("legato", 0.01f, 1, l.legato);
      readRate(r, "vibrato", 100, l.vibratoRate, l.vibratoDepth);
      l.roughness = r.number("roughness", 0, 1, 0);
      // Without a given length the layer lasts as long as its tune, trailing rests included.
      // back() is valid because readNotes() refuses an empty tune.
      if (l.length < 0) l.length = l.notes.back().start + l.notes.back().length;
      break;
    }
  }
  return l;
}

}  // namespace

std::optional<Recipe> parseRecipe(const json& v, std::string& error) {
  try {
    Reader r(v, "", {"duration", "sampleRate", "peak", "layers"});
    Recipe recipe;
    const json& d = r.at("duration");
    // Checked here rather than through positive(), so that the message can carry the unit.
    if (!d.is_number()) throw BadField{"duration", "must be a number"};
    double seconds = d.get<double>();
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > kMaxS)
      throw BadField{"duration", "is " + show(seconds) + " s, must be above 0 and at most " + show(kMaxS) + " s"};
    recipe.duration = static_cast<float>(seconds);
    recipe.sampleRate = r.has("sampleRate") ? r.integer("sampleRate", 8000, 96000) : 44100;
    recipe.peak = r.number("peak", 0.01f, 1, recipe.peak);
    const json& layers = r.at("layers");
    if (!layers.is_array() || layers.empty()) throw BadField{"layers", "must be a non-empty list"};
    // Half the sample rate is the highest frequency the samples can represent; it bounds tones,
    // notes, filters, grain and jitter rate.
    const float nyquist = static_cast<float>(recipe.sampleRate) / 2;
    // The index serves twice: in the path for messages ("layers[2]") and in the layer's default
    // seed.
    for (std::size_t i = 0; i < layers.size(); ++i)
      recipe.layers.push_back(
          readLayer(layers[i], "layers[" + std::to_string(i) + "]", static_cast<int>(i), nyquist));
    return recipe;
  } catch (const BadField& bad) {
    // `error` is written only on failure; a successful parse leaves it as it was.
    error = bad.path + ": " + bad.problem;
    return std::nullopt;
  }
}

}  // namespace sb
