#include "platform/sdl/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math.h"

namespace {
constexpr float TAU = 6.2831853f;

enum class Timbre { Sine, Soft, Bell, Pluck };

// A table sine: the music bed needs millions of samples at start-up.
float Sin(float phase) {
  constexpr int SIZE = 4096;
  static const std::vector<float> table = [] {
    std::vector<float> t(SIZE + 1);
    for (int i = 0; i <= SIZE; ++i) t[i] = std::sin(TAU * i / SIZE);
    return t;
  }();
  float turns = phase / TAU;
  float at = (turns - std::floor(turns)) * SIZE;
  int i = int(at);
  return Lerp(table[i], table[i + 1], at - i);
}

struct Note {
  float frequency;
  float start;     // seconds
  float duration;  // seconds, release included
  float amplitude;
  Timbre timbre = Timbre::Sine;
  float decay = 0.2f;          // seconds for the level to fall to about a third
  float glideTo = 0;           // end frequency of a slide (0: none)
  float attack = 0.004f;
};

// One sample of a voice from the sine and cosine of its phase; the harmonic
// partials come from the angle identities, the bell's from the phase.
float Voice(Timbre timbre, float sine, float cosine, float phase, float age) {
  switch (timbre) {
    case Timbre::Sine: return sine;
    case Timbre::Soft: return sine + 0.5f * sine * cosine + 0.08f * sine * (3 - 4 * sine * sine);
    case Timbre::Bell:
      return sine + 0.35f * std::exp(-age * 9) * Sin(2.76f * phase) + 0.15f * std::exp(-age * 16) * Sin(5.4f * phase);
    case Timbre::Pluck: return sine + 0.8f * std::exp(-age * 12) * sine * cosine;
  }
  return 0;
}

class Track {
 public:
  Track(float seconds, int rate, bool wraps) : rate(rate), wraps(wraps), samples(size_t(seconds * rate), 0.f) {}

  void Add(const Note& n) {
    int count = int(n.duration * rate);
    int first = int(n.start * rate);
    float release = std::min(0.03f, n.duration / 3);
    double phase = 0;
    float decay = 1;
    const float fall = std::exp(-1.f / (n.decay * rate));
    // A steady note turns a unit phasor by a fixed step each sample.
    const double step = TAU * n.frequency / rate;
    const double turnCos = std::cos(step), turnSin = std::sin(step);
    double sine = 0, cosine = 1;
    for (int i = 0; i < count; ++i) {
      float age = float(i) / rate;
      if (n.glideTo > 0) {
        phase += TAU * Lerp(n.frequency, n.glideTo, std::sqrt(age / n.duration)) / rate;
        sine = Sin(float(phase));
        cosine = Sin(float(phase) + TAU / 4);
      } else {
        phase += step;
        double turned = sine * turnCos + cosine * turnSin;
        cosine = cosine * turnCos - sine * turnSin;
        sine = turned;
      }
      float level = std::min(1.f, age / n.attack) * decay * std::min(1.f, (n.duration - age) / release);
      decay *= fall;
      Put(first + i, n.amplitude * level * Voice(n.timbre, float(sine), float(cosine), float(phase), age));
    }
  }

  // A short burst of softened noise, for the knock of a landing piece.
  void Knock(float start, float seconds, float amplitude) {
    uint32_t state = 0x2545F491u;
    float smooth = 0;
    int count = int(seconds * rate), first = int(start * rate);
    for (int i = 0; i < count; ++i) {
      state = state * 1664525u + 1013904223u;
      float white = float(state >> 8) / float(1 << 24) * 2 - 1;
      smooth += 0.25f * (white - smooth);
      float level = std::min(1.f, i / (0.001f * rate)) * (1 - float(i) / count);
      Put(first + i, amplitude * level * smooth);
    }
  }

  std::vector<float> Finish(float peak) {
    float highest = 0;
    for (float s : samples) highest = std::max(highest, std::fabs(s));
    if (highest > 0)
      for (float& s : samples) s *= peak / highest;
    return std::move(samples);
  }

 private:
  void Put(int at, float value) {
    if (wraps) at %= int(samples.size());
    if (at >= 0 && at < int(samples.size())) samples[at] += value;
  }
  int rate;
  bool wraps;
  std::vector<float> samples;
};

float Pitch(float semitonesFromA4) { return 440.f * std::exp2(semitonesFromA4 / 12); }

std::vector<float> Match(int level, int rate) {
  float shift = 2.f * std::clamp(level, 0, 6);  // a whole tone higher per level
  Track track(0.75f, rate, false);
  const float chord[] = {3, 7, 10, 15, 19};  // C5 E5 G5 C6 E6
  for (int i = 0; i < 5; ++i)
    track.Add({Pitch(chord[i] + shift), 0.055f * i, 0.45f, 0.25f, Timbre::Bell, 0.16f});
  return track.Finish(0.7f);
}

std::vector<float> Music(int rate) {
  constexpr float CHORD_SECONDS = 4;
  // Cmaj7, Am7, Fmaj7, G6: calm and unresolved, so it can run for ever.
  const float chords[4][4] = {{-21, -17, -14, -10}, {-24, -21, -17, -14}, {-28, -24, -21, -17}, {-26, -22, -19, -17}};
  Track track(4 * CHORD_SECONDS, rate, true);
  for (int c = 0; c < 4; ++c) {
    float start = c * CHORD_SECONDS;
    for (float tone : chords[c]) {
      // Long swells overlapping the next chord; the last one wraps to the start.
      track.Add({Pitch(tone), start, CHORD_SECONDS + 1.2f, 0.12f, Timbre::Soft, 3.5f, 0, 1.2f});
      track.Add({Pitch(tone) * 1.004f, start, CHORD_SECONDS + 1.2f, 0.06f, Timbre::Sine, 3.5f, 0, 1.5f});
    }
    const int pattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
    for (int step = 0; step < 8; ++step)
      if (step % 4 != 3)
        track.Add({Pitch(chords[c][pattern[step]] + 24), start + 0.5f * step, 1.4f, 0.07f, Timbre::Pluck, 0.45f});
  }
  return track.Finish(0.32f);
}
}  // namespace

std::vector<float> SynthesiseClip(const std::string& name, int rate) {
  if (name == "click") {
    Track t(0.06f, rate, false);
    t.Add({1320, 0, 0.05f, 0.5f, Timbre::Sine, 0.012f, 0, 0.002f});
    t.Add({2640, 0, 0.03f, 0.15f, Timbre::Sine, 0.008f, 0, 0.002f});
    return t.Finish(0.55f);
  }
  if (name == "drag") {
    Track t(0.12f, rate, false);
    t.Add({420, 0, 0.1f, 0.4f, Timbre::Soft, 0.05f, 700, 0.01f});
    return t.Finish(0.4f);
  }
  if (name == "drop") {
    Track t(0.18f, rate, false);
    t.Add({240, 0, 0.16f, 0.7f, Timbre::Soft, 0.05f, 130, 0.003f});
    t.Knock(0, 0.012f, 0.25f);
    return t.Finish(0.75f);
  }
  if (name == "line_clear") {
    Track t(0.6f, rate, false);
    const float notes[] = {15, 19, 22, 27};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) t.Add({Pitch(notes[i]), 0.05f * i, 0.4f, 0.28f, Timbre::Bell, 0.12f});
    return t.Finish(0.7f);
  }
  if (name == "match") return Match(0, rate);
  if (name.rfind("match_", 0) == 0 && name.size() == 7 && name[6] >= '0' && name[6] <= '9') return Match(name[6] - '0', rate);
  if (name == "new_best") {
    Track t(1.5f, rate, false);
    const float run[] = {-2, 3, 7, 10};  // G4 C5 E5 G5
    for (int i = 0; i < 4; ++i) t.Add({Pitch(run[i]), 0.12f * i, 0.3f, 0.3f, Timbre::Bell, 0.14f});
    for (float tone : {3.f, 7.f, 10.f, 15.f}) t.Add({Pitch(tone), 0.5f, 0.95f, 0.18f, Timbre::Soft, 0.5f, 0, 0.02f});
    return t.Finish(0.75f);
  }
  if (name == "out_of_moves") {
    Track t(1.2f, rate, false);
    const float fall[] = {-2, -6, -9};  // G4 Eb4 C4
    for (int i = 0; i < 3; ++i)
      t.Add({Pitch(fall[i]), 0.22f * i, i == 2 ? 0.7f : 0.3f, 0.35f, Timbre::Soft, i == 2 ? 0.3f : 0.12f, 0, 0.01f});
    return t.Finish(0.6f);
  }
  if (name == "music") return Music(rate);
  Track t(0.1f, rate, false);
  t.Add({880, 0, 0.08f, 0.3f, Timbre::Sine, 0.03f, 0, 0.004f});
  return t.Finish(0.35f);
}
