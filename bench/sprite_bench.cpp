// Painting the game's sprites into pictures, as the first frames of the menu
// and the game screen do: every registered sprite at its own size, grouped by
// style, one figure per style and one for them all; and the stretchable
// styles at the largest size the painter makes, the longest single task.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sdl/sprite_painter.h"
#include "scenes/game_assets.h"

namespace {
using Style = Sprite::Style;

// Every sprite the game registers, with the block patterns shown (they are
// painted over the blocks when the setting is on).
std::vector<Sprite> GameSprites(bool isPatterned) {
  Assets assets;
  RegisterGameAssets(assets);
  ShowBlockPatterns(assets, isPatterned);
  std::vector<Sprite> sprites;
  for (const auto& [name, sprite] : assets.Sprites()) sprites.push_back(*sprite);
  return sprites;
}

void Paint(benchmark::State& state, const std::vector<Sprite>& sprites) {
  int64_t texels = 0;
  for (const Sprite& s : sprites) texels += int64_t(PaintSprite(s).pixels.size());
  for (auto _ : state)
    for (const Sprite& s : sprites) benchmark::DoNotOptimize(PaintSprite(s).pixels.data());
  state.counters["sprites"] = double(sprites.size());
  state.SetItemsProcessed(state.iterations() * texels);
}

void PaintStyle(benchmark::State& state, Style style, bool isPatterned) {
  std::vector<Sprite> sprites;
  for (const Sprite& s : GameSprites(isPatterned))
    if (s.style == style) sprites.push_back(s);
  Paint(state, sprites);
}

void PaintEverySprite(benchmark::State& state) { Paint(state, GameSprites(false)); }
BENCHMARK(PaintEverySprite)->Name("PaintSprite/Every")->Unit(benchmark::kMillisecond);

struct Named {
  const char* name;
  Style style;
  bool isPatterned = false;
};

const Named STYLES[] = {{"Block", Style::Block},         {"BlockPatterned", Style::Block, true},
                        {"Cell", Style::Cell},           {"Highlight", Style::Highlight},
                        {"Panel", Style::Panel},         {"Button", Style::Button},
                        {"Round", Style::Round},         {"Hand", Style::Hand},
                        {"Banner", Style::Banner},       {"Particle", Style::Particle},
                        {"Pill", Style::Pill},           {"Glow", Style::Glow},
                        {"Ribbon", Style::Ribbon},       {"Flat", Style::Flat}};

struct Largest {
  const char* name;
  Style style;
  Vec2 pixelSize;
};

// The game's own proportions for these styles, grown to the 1024 texel clamp.
const Largest LARGEST[] = {{"Panel", Style::Panel, {1024, 1024}},
                           {"Button", Style::Button, {1024, 384}},
                           {"Banner", Style::Banner, {1024, 256}},
                           {"Pill", Style::Pill, {1024, 512}}};

void PaintLargest(benchmark::State& state, Largest largest) {
  Paint(state, {Sprite{"Largest", largest.style, {64, 156, 255, 255}, largest.pixelSize}});
}

const bool REGISTERED = [] {
  for (const Named& s : STYLES)
    benchmark::RegisterBenchmark((std::string("PaintSprite/") + s.name).c_str(), PaintStyle, s.style, s.isPatterned)
        ->Unit(benchmark::kMicrosecond);
  for (const Largest& l : LARGEST)
    benchmark::RegisterBenchmark((std::string("PaintSprite/Largest/") + l.name).c_str(), PaintLargest, l)
        ->Unit(benchmark::kMillisecond);
  return true;
}();
}  // namespace
