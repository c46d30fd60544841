/*
 * Checks that block colours can be told apart with deuteranopia: each colour is turned into linear
 * light, passed through the simulation and measured in Lab, where every pair must lie more than 20
 * apart.
 */
#include "shell/block_colors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Undoes the sRGB encoding. Channel 10 (10 / 255 = 0.039) still falls on the straight part near
// black, 11 (0.043) on the power curve.
float Linear(uint8_t channel) {
  float c = channel / 255.f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Lab {
  float l, a, b;
};

// CIE L*a*b* (D65) of a colour as seen with deuteranopia, simulated with the
// usual full-severity matrix on linear RGB.
Lab SeenWithDeuteranopia(Color32 c) {
  const float m[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                         {0.280085f, 0.672501f, 0.047413f},
                         {-0.011820f, 0.042940f, 0.968881f}};
  float in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)}, rgb[3];
  // The matrix can leave the displayable range: pure blue gives a red of -0.228, which is cut to
  // 0.
  for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.f, 1.f);
  float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
  float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
  float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
}  // namespace

TEST(BlockPalette, EveryPairStaysApartForDeuteranopia) {
  const std::vector<Color32>& colors = BlockColors();
  // Names are looked up by colour index in the failure message, so both lists must be equally
  // long.
  ASSERT_EQ(colors.size(), BlockColorNames().size());
  for (size_t i = 0; i < colors.size(); ++i)
    for (size_t j = i + 1; j < colors.size(); ++j) {
      Lab p = SeenWithDeuteranopia(colors[i]), q = SeenWithDeuteranopia(colors[j]);
      float deltaE = std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
      EXPECT_GT(deltaE, 20) << BlockColorNames()[i] << " and " << BlockColorNames()[j];
    }
}
