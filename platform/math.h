/*
 * Plain value types for 2D and 3D vectors and for colours, with component-wise arithmetic, linear
 * interpolation and a conversion from float to 8-bit channels. Operands and results are passed by
 * value, and nothing here keeps shared state.
 */
#pragma once
#include <cmath>
#include <cstdint>

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 Scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
  bool operator==(const Vec3&) const = default;
};

// t is not clamped, so values outside 0 to 1 extrapolate: Lerp(10, 20, 1.5) gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

// A tint in 8-bit channels, as pictures are tinted.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
};

// A colour with float channels from 0 to 1, as the colour-code parser yields.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
  Color32 ToColor32() const {
    // Clamping precedes the cast, which would otherwise wrap: 1.2 becomes 255, not 50. lround
    // rounds halves away from zero, so 0.5 (127.5) becomes 128.
    auto c = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255.f)); };
    return {c(r), c(g), c(b), c(a)};
  }
};

namespace Tints {
inline constexpr Color32 OPAQUE{255, 255, 255, 255};
inline constexpr Color32 DIMMED{255, 255, 255, 100};
inline constexpr Color32 PREVIEW{255, 255, 255, 190};
inline constexpr Color32 HIDDEN{255, 255, 255, 0};
}  // namespace Tints
