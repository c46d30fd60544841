/*
 * Judges synthesised clips by measuring their samples instead of comparing them with stored
 * recordings. Peak and Rms measure loudness, and CrossingRate stands in for pitch. The effects are
 * held to limits on length, loudness and fade, the match variants to a rising pitch, and the music
 * to a low level and a smooth join between its end and its start.
 */
#include "platform/sdl/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Covers from up to but not including to, which must not exceed the size. An empty range gives 0
// instead of dividing by zero.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? float(std::sqrt(sum / double(to - from))) : 0;
}

// Sign changes per second: rises with pitch for sounds of one kind.
double CrossingRate(const std::vector<float>& s) {
  // Zero counts as positive, so -0.1 to 0 is a crossing and 0 to 0.1 is not. A plain 440 Hz tone
  // crosses about 880 times a second.
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings / (double(s.size()) / SYNTH_RATE);
}

class EffectClip : public testing::TestWithParam<const char*> {};

TEST_P(EffectClip, IsAShortAudibleSoundWithoutClicks) {
  std::vector<float> s = SynthesiseClip(GetParam());
  // Stops the test on a clip that is too short, because front() and the subtraction of edge below
  // need the samples.
  ASSERT_GT(s.size(), size_t(SYNTH_RATE / 50));
  EXPECT_LT(s.size(), size_t(2 * SYNTH_RATE)) << "effects are short";
  EXPECT_GT(Peak(s), 0.2f);
  EXPECT_LE(Peak(s), 1.0f);
  size_t edge = SYNTH_RATE / 1000;  // the first and last millisecond
  EXPECT_LT(std::fabs(s.front()), 0.01f);
  EXPECT_LT(Rms(s, s.size() - edge, s.size()), 0.02f) << "it fades out instead of stopping dead";
}

INSTANTIATE_TEST_SUITE_P(Names, EffectClip,
                         testing::Values("click", "drag", "drop", "line_clear", "match", "match_0", "match_6",
                                         "new_best", "out_of_moves", "anything_else"));

TEST(Synth, MatchVariantsRiseInPitch) {
  // Starting from 0, the first level needs just a rate above zero. Each later one must beat its
  // predecessor by 5 per cent: after 1000, more than 1050.
  double previous = 0;
  for (int level = 0; level <= 6; ++level) {
    double rate = CrossingRate(SynthesiseClip("match_" + std::to_string(level)));
    EXPECT_GT(rate, previous * 1.05) << "match_" << level;
    previous = rate;
  }
}

TEST(Synth, SoundsDifferByName) {
  std::vector<float> click = SynthesiseClip("click"), drop = SynthesiseClip("drop");
  EXPECT_GT(CrossingRate(click), 2 * CrossingRate(drop)) << "a click is bright, a drop is a low knock";
  // Compares the samples exactly, so two runs of the synthesiser must give identical output.
  EXPECT_EQ(SynthesiseClip("match"), SynthesiseClip("match_0"));
  EXPECT_NE(SynthesiseClip("new_best").size(), SynthesiseClip("out_of_moves").size());
}

TEST(Synth, MusicIsAQuietSeamlessLoop) {
  std::vector<float> music = SynthesiseClip("music");
  EXPECT_GE(music.size(), size_t(8 * SYNTH_RATE));
  EXPECT_LE(Peak(music), 0.4f) << "a bed under the effects";
  EXPECT_GT(Rms(music, 0, music.size()), 0.03f);
  // Where the loop joins, the wave runs on as smoothly as anywhere inside it.
  float joinStep = std::fabs(music.front() - music.back());
  float largestStep = 0;
  for (size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::fabs(music[i] - music[i - 1]));
  EXPECT_LE(joinStep, largestStep);
  EXPECT_GT(Rms(music, 0, SYNTH_RATE / 10), 0.01f) << "the start already sounds: the last chord rings into it";
}
}  // namespace
