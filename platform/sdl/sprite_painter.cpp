#include "platform/sdl/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace {
struct Rgb {
  float r = 1, g = 1, b = 1;
};

struct Texel {
  Rgb rgb;
  float alpha = 0;  // coverage times the sprite's alpha is applied afterwards
};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Coverage(float signedDistance) { return Clamp01(0.5f - signedDistance); }
uint8_t ToByte(float v) { return uint8_t(Clamp01(v) * 255 + 0.5f); }

// Not std::hypot: it guards against overflows that distances in a picture never
// reach, at the price of a slow library call (in the browser build too).
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

Rgb ToRgb(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f}; }

// factor > 1 lightens towards white, < 1 darkens towards black.
Rgb Shade(Rgb c, float factor) {
  if (factor >= 1) {
    float t = Clamp01(factor - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
  }
  float f = std::max(factor, 0.f);
  return {c.r * f, c.g * f, c.b * f};
}

Rgb Mix(Rgb a, Rgb b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }

// Signed distance (negative inside) from p to a box of half extent h centred
// at c with corner radius r.
float RoundBox(Vec2 p, Vec2 c, Vec2 h, float r) {
  float qx = std::fabs(p.x - c.x) - (h.x - r), qy = std::fabs(p.y - c.y) - (h.y - r);
  float outside = Length(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float t = Clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
  Vec2 d = pa - ba * t;
  return Length(d.x, d.y) - r;
}

// How much a bevel faces the light from the top left (1 facing it, -1 away),
// from the outward normal at p of shape (a signed distance of a point), times
// weight: how much of the light shows there. Where none shows the normal is
// not worked out, which spares four shapes a texel over most of a picture.
template <class Shape>
float LightShown(const Shape& shape, Vec2 p, float weight) {
  if (weight == 0) return 0;
  float nx = shape(Vec2{p.x + 0.5f, p.y}) - shape(Vec2{p.x - 0.5f, p.y});
  float ny = shape(Vec2{p.x, p.y + 0.5f}) - shape(Vec2{p.x, p.y - 0.5f});
  float length = Length(nx, ny);
  if (length < 1e-6f) return 0;
  return weight * (nx * -0.45f + ny * -0.89f) / length;
}

struct Canvas {
  int width, height;
  float side;  // the shorter side
  Vec2 half;
};

Texel Block(const Canvas& c, Vec2 p, Rgb base) {
  float margin = 0.035f * c.side, bevel = 0.11f * c.side;
  auto shape = [&](Vec2 q) { return RoundBox(q, {}, {c.half.x - margin, c.half.y - margin}, 0.17f * c.side); };
  float sd = shape(p);
  float down = (p.y + c.half.y) / c.height;  // 0 at the top, 1 at the bottom
  Rgb face = Shade(base, 1.1f - 0.2f * down);
  float edge = Clamp01(1 + sd / bevel);  // 1 at the rim, 0 past the bevel
  Rgb color = Shade(face, 1 + 0.42f * LightShown(shape, p, edge * edge));
  if (sd > -1.5f) color = Shade(color, 0.8f);
  return {color, Coverage(sd)};
}

Texel Cell(const Canvas& c, Vec2 p, Rgb base) {
  auto shape = [&](Vec2 q) {
    return RoundBox(q, {}, {c.half.x - 0.05f * c.side, c.half.y - 0.05f * c.side}, 0.15f * c.side);
  };
  float sd = shape(p);
  // Sunk into the board: the upper rim is in shadow, the lower one catches light.
  float edge = Clamp01(1 + sd / (0.09f * c.side));
  Rgb color = Shade(base, 1 - 0.18f * LightShown(shape, p, edge));
  return {color, Coverage(sd)};
}

Texel Highlight(const Canvas& c, Vec2 p, Rgb base) {
  float glow = 0.1f * c.side;
  float sd = RoundBox(p, {}, {c.half.x - 0.13f * c.side, c.half.y - 0.13f * c.side}, 0.17f * c.side);
  float ring = std::fabs(sd);
  float core = Coverage(ring - 0.035f * c.side);
  float halo = std::exp(-2.2f * (ring / glow) * (ring / glow));
  float inside = sd < 0 ? 0.14f : 0;
  float alpha = std::max({core, 0.75f * halo, inside});
  return {Shade(base, 1 + 0.5f * core), Clamp01(alpha)};
}

// A rounded fill whose shading depends only on the edge's direction, so that
// stretching its middle (sliced drawing) leaves no seams: a faint light rim.
Texel RoundedFill(Vec2 p, Vec2 half, float radius, Rgb base, float rim) {
  auto shape = [&](Vec2 q) { return RoundBox(q, {}, half, radius); };
  float sd = shape(p);
  float nearEdge = Clamp01(1 + sd / 2.5f);
  return {Shade(base, 1 + LightShown(shape, p, rim * nearEdge)), Coverage(sd)};
}

Texel ButtonShape(const Canvas& c, Vec2 p, Rgb base, float radius, float lip) {
  float full = RoundBox(p, {}, {c.half.x - 1, c.half.y - 1}, radius);
  Vec2 faceHalf{c.half.x - 1, c.half.y - 1 - lip / 2};
  if (RoundBox(p, {0, -lip / 2}, faceHalf, radius) >= 0.5f) return {Shade(base, 0.72f), Coverage(full)};
  Texel face = RoundedFill(p - Vec2{0, -lip / 2}, faceHalf, radius, Shade(base, 1.04f), 0.25f);
  return {face.rgb, Coverage(full)};
}

Texel Round(const Canvas& c, Vec2 p, Rgb base) {
  float radius = c.side / 2 - 1;
  float sd = Length(p.x, p.y) - radius;
  float light = Clamp01(1 - Length(p.x + 0.3f * radius, p.y + 0.35f * radius) / (1.6f * radius));
  return {Shade(base, 0.94f + 0.2f * light), Coverage(sd)};
}

Texel Hand(const Canvas& c, Vec2 p, Rgb base) {
  float s = c.side;
  auto at = [&](float x, float y) { return Vec2{x * s, y * s}; };
  float finger = Capsule(p, at(-0.02f, -0.4f), at(-0.02f, -0.02f), 0.095f * s);
  float palm = RoundBox(p, at(0.05f, 0.17f), at(0.19f, 0.16f), 0.1f * s);
  float folded[3] = {Capsule(p, at(0.08f, 0.02f), at(0.2f, 0.02f), 0.075f * s),
                     Capsule(p, at(0.08f, 0.11f), at(0.22f, 0.11f), 0.07f * s),
                     Capsule(p, at(0.08f, 0.2f), at(0.2f, 0.2f), 0.062f * s)};
  float thumb = Capsule(p, at(-0.1f, 0.24f), at(-0.23f, 0.04f), 0.07f * s);
  float cuff = RoundBox(p, at(0.05f, 0.38f), at(0.18f, 0.07f), 0.03f * s);
  float hand = std::min({finger, palm, folded[0], folded[1], folded[2], thumb});
  float outline = 0.028f * s, crease = 0.014f * s;
  Rgb ink = Shade(base, 0.28f);
  if (cuff < hand && cuff < 0.5f) {
    Rgb sleeve = Mix(base, Rgb{0.35f, 0.6f, 0.95f}, 0.75f);
    return {cuff > -outline ? ink : sleeve, Coverage(cuff)};
  }
  // Lines where the folded fingers meet each other and the pointing one.
  float knuckles = std::min({folded[0], folded[1], folded[2]});
  bool isBetweenFolded = std::fabs(folded[0] - folded[1]) < crease || std::fabs(folded[1] - folded[2]) < crease;
  bool isUnderFinger = std::fabs(finger - folded[0]) < crease && p.y > -0.06f * s;
  bool isLine = hand > -outline || (knuckles < 0 && p.x > 0.07f * s && (isBetweenFolded || isUnderFinger));
  return {isLine ? ink : Shade(base, 1 - 0.1f * Clamp01(p.y / s + 0.5f)), Coverage(hand)};
}

// A capsule track with round ends, for switches and slim bars.
Texel Pill(const Canvas& c, Vec2 p, Rgb base) {
  Vec2 half{c.half.x - 1, c.half.y - 1};
  return RoundedFill(p, half, std::min(half.x, half.y), base, 0.2f);
}

// Soft light fading out from the middle to nothing at the edges; stretched,
// it makes a band.
Texel Glow(const Canvas& c, Vec2 p, Rgb base) {
  float x = p.x / c.half.x, y = p.y / c.half.y, r2 = x * x + y * y;
  // A bright core with a soft rim.
  float alpha = r2 >= 1 ? 0 : Clamp01(1.3f * std::exp(-2.4f * r2)) * (1 - r2);
  return {Shade(base, 1 + 0.5f * Clamp01(1 - 3 * r2)), alpha};
}

// A banner whose ends are cut in a V and folded back, lit from the top.
Texel Ribbon(const Canvas& c, Vec2 p, Rgb base) {
  float notch = 0.45f * c.half.y, tail = 1.8f * notch;
  float across = std::fabs(p.y) / c.half.y;  // 0 on the middle line, 1 at the edges
  float reach = c.half.x - notch * (1 - across);
  float sd = std::max(std::fabs(p.x) - reach, std::fabs(p.y) - (c.half.y - 1));
  float down = (p.y + c.half.y) / c.height;
  Rgb face = Shade(base, 1.12f - 0.25f * down);
  bool isTail = std::fabs(p.x) > c.half.x - tail;
  if (isTail) face = Shade(face, 0.72f);
  // A thin light seam along the top and a dark one along the bottom.
  if (p.y < -c.half.y + 3) face = Shade(face, 1.3f);
  if (p.y > c.half.y - 4) face = Shade(face, 0.7f);
  return {face, Coverage(sd)};
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float width) { return Capsule(p, a, b, width / 2); }

// Signed distance to the mark's outline; s is the mark's size (its half extent).
float MarkShape(Sprite::Mark mark, Vec2 p, float s) {
  float stroke = 0.3f * s;
  switch (mark) {
    case Sprite::Mark::Ring: return std::fabs(Length(p.x, p.y) - 0.78f * s) - stroke / 2;
    case Sprite::Mark::Plus:
      return std::min(Segment(p, {-s, 0}, {s, 0}, stroke), Segment(p, {0, -s}, {0, s}, stroke));
    case Sprite::Mark::Cross: {
      float d = 0.74f * s;
      return std::min(Segment(p, {-d, -d}, {d, d}, stroke), Segment(p, {-d, d}, {d, -d}, stroke));
    }
    case Sprite::Mark::Triangle: {
      // Solid, pointing up (picture rows grow downwards).
      float k = std::sqrt(3.f), r = 0.72f * s;
      Vec2 q{std::fabs(p.x), -p.y - 0.18f * s};
      float edge = std::max(q.x * k / 2 + q.y / 2, -q.y);
      return edge - r / 2 - 0.08f * s;
    }
    case Sprite::Mark::Diamond: return (std::fabs(p.x) + std::fabs(p.y)) / std::sqrt(2.f) - 0.62f * s;
    case Sprite::Mark::Bars:
      return std::min(Segment(p, {-0.8f * s, -0.42f * s}, {0.8f * s, -0.42f * s}, stroke),
                      Segment(p, {-0.8f * s, 0.42f * s}, {0.8f * s, 0.42f * s}, stroke));
    case Sprite::Mark::Square: return RoundBox(p, {}, {0.5f * s, 0.5f * s}, 0.08f * s);
    case Sprite::Mark::None: break;
  }
  return 1e9f;
}

// The mark in a darker shade of the picture under it, like a stamp.
Texel WithMark(Sprite::Mark mark, const Canvas& c, Vec2 p, Texel under) {
  if (under.alpha <= 0) return under;
  float cover = Coverage(MarkShape(mark, p, 0.24f * c.side));
  if (cover <= 0) return under;
  return {Mix(under.rgb, Shade(under.rgb, 0.38f), 0.9f * cover), under.alpha};
}

// Calls paint with the sprite's look: a function from a point (from the
// picture's centre) to its texel. The style is chosen once a picture, so
// that every texel's call goes straight to the style's own function.
template <class Paint>
void WithLook(const Sprite& sprite, const Canvas& c, Paint&& paint) {
  Rgb base = ToRgb(sprite.color);
  Vec2 inset{c.half.x - 1, c.half.y - 1};
  auto marked = [&](auto look) {
    if (sprite.mark == Sprite::Mark::None) return paint(look);
    paint([&, look](Vec2 p) { return WithMark(sprite.mark, c, p, look(p)); });
  };
  switch (sprite.style) {
    case Sprite::Style::Block: return marked([&](Vec2 p) { return Block(c, p, base); });
    case Sprite::Style::Cell: return marked([&](Vec2 p) { return Cell(c, p, base); });
    case Sprite::Style::Highlight: return marked([&](Vec2 p) { return Highlight(c, p, base); });
    case Sprite::Style::Overlay:
      return marked([&](Vec2 p) {
        return RoundedFill(p, {c.half.x - 0.035f * c.side, c.half.y - 0.035f * c.side}, 0.17f * c.side, base, 0);
      });
    case Sprite::Style::Panel:
      return marked([&](Vec2 p) { return RoundedFill(p, inset, std::clamp(0.16f * c.side, 4.f, 48.f), base, 0.12f); });
    case Sprite::Style::Button:
      return marked([&](Vec2 p) { return ButtonShape(c, p, base, 0.3f * c.side, 0.08f * c.side); });
    case Sprite::Style::Round: return marked([&](Vec2 p) { return Round(c, p, base); });
    case Sprite::Style::Hand: return marked([&](Vec2 p) { return Hand(c, p, base); });
    case Sprite::Style::Banner:
      return marked([&](Vec2 p) { return RoundedFill(p, inset, 0.12f * c.side, base, 0.15f); });
    case Sprite::Style::Particle:
      return marked([&](Vec2 p) { return RoundedFill(p, inset, 0.25f * c.side, base, 0); });
    case Sprite::Style::Pill: return marked([&](Vec2 p) { return Pill(c, p, base); });
    case Sprite::Style::Glow: return marked([&](Vec2 p) { return Glow(c, p, base); });
    case Sprite::Style::Ribbon: return marked([&](Vec2 p) { return Ribbon(c, p, base); });
    case Sprite::Style::Flat: return marked([&](Vec2) { return Texel{base, 1}; });
  }
}

// The part of each edge that must not stretch: the rounded corners, and the
// button's lip under its face.
int BorderFor(Sprite::Style style, float side) {
  switch (style) {
    case Sprite::Style::Panel: return int(std::ceil(std::clamp(0.16f * side, 4.f, 48.f))) + 2;
    case Sprite::Style::Button: return int(std::ceil(0.38f * side)) + 2;
    case Sprite::Style::Banner: return int(std::ceil(0.12f * side)) + 2;
    case Sprite::Style::Overlay: return int(std::ceil(0.21f * side)) + 1;
    case Sprite::Style::Pill: return int(side) / 2 - 1;  // the round ends, and a sliver of middle to stretch
    default: return 0;
  }
}

// The picture's size and border, with no texels yet.
Picture Blank(const Sprite& sprite) {
  Picture picture;
  picture.width = std::clamp(int(std::lround(sprite.pixelSize.x)), 8, 1024);
  picture.height = std::clamp(int(std::lround(sprite.pixelSize.y)), 8, 1024);
  picture.border = std::min(BorderFor(sprite.style, float(std::min(picture.width, picture.height))),
                            std::min(picture.width, picture.height) / 2);
  return picture;
}

Canvas CanvasOf(const Picture& picture) {
  return {picture.width, picture.height, float(std::min(picture.width, picture.height)),
          {picture.width / 2.f, picture.height / 2.f}};
}

template <class Look>
Color32 TexelAt(const Look& look, const Canvas& c, float alpha, int x, int y) {
  Texel t = look(Vec2{x + 0.5f - c.half.x, y + 0.5f - c.half.y});
  return {ToByte(t.rgb.r), ToByte(t.rgb.g), ToByte(t.rgb.b), ToByte(t.alpha * alpha)};
}

// Texels [from, to) of a row or a column, each a copy of the one before; empty
// when from == to.
struct Span {
  int from = 0, to = 0;
};

// A stretchable picture's middle is alike all along each axis (that is what
// lets it stretch without seams), so its first texel is worked out and copied
// across the rest. Two texels more either side are worked out all the same, for
// the sliver of curve a border may leave in the middle. A mark sits in the
// middle, so a marked picture is worked out whole.
Span Copied(const Sprite& sprite, int size, int border) {
  int from = border + 3, to = size - border - 2;
  if (border == 0 || sprite.mark != Sprite::Mark::None || from >= to) return {};
  return {from, to};
}

// Flattened: every call down to the shapes is made inline, which keeps the
// texels in registers instead of passing each through memory.
template <class Look>
[[gnu::flatten]] void PaintRow(Color32* row, int y, Span columns, const Look& look, const Canvas& c, float alpha) {
  auto work = [&](int from, int to) {
    for (int x = from; x < to; ++x) row[x] = TexelAt(look, c, alpha, x, y);
  };
  if (columns.from == columns.to) return work(0, c.width);
  work(0, columns.from);
  std::fill(row + columns.from, row + columns.to, row[columns.from - 1]);
  work(columns.to, c.width);
}
}  // namespace

Picture PaintSprite(const Sprite& sprite) {
  Picture picture = Blank(sprite);
  Canvas c = CanvasOf(picture);
  Span columns = Copied(sprite, picture.width, picture.border), rows = Copied(sprite, picture.height, picture.border);
  float alpha = sprite.color.a / 255.f;
  picture.pixels.resize(size_t(picture.width) * picture.height);
  WithLook(sprite, c, [&](const auto& look) {
    for (int y = 0; y < picture.height; ++y) {
      Color32* row = picture.pixels.data() + size_t(y) * picture.width;
      if (y >= rows.from && y < rows.to)
        std::copy_n(row - picture.width, picture.width, row);
      else
        PaintRow(row, y, columns, look, c, alpha);
    }
  });
  return picture;
}

Color32 PaintTexel(const Sprite& sprite, int x, int y) {
  Canvas c = CanvasOf(Blank(sprite));
  Color32 texel;
  WithLook(sprite, c, [&](const auto& look) { texel = TexelAt(look, c, sprite.color.a / 255.f, x, y); });
  return texel;
}
