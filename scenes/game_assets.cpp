#include "scenes/game_assets.h"

#include "platform/assets.h"

const std::vector<std::string>& BlockColorNames() {
  static const std::vector<std::string> names{"Blue", "Pink", "Green", "Yellow", "Red", "Purple", "Orange"};
  return names;
}

void RegisterGameAssets(Assets& assets) {
  using S = Sprite::Style;
  const Color32 blockColors[] = {{29, 171, 234, 255}, {244, 55, 152, 255}, {138, 203, 42, 255}, {236, 212, 47, 255},
                                 {242, 62, 68, 255},  {185, 100, 221, 255}, {245, 125, 35, 255}};
  for (size_t i = 0; i < BlockColorNames().size(); ++i)
    assets.AddSprite({BlockColorNames()[i], S::Block, blockColors[i], {96, 96}});
  assets.AddSprite({"Cell", S::Cell, {38, 44, 64, 255}, {96, 96}});
  assets.AddSprite({"OneEmpty", S::Highlight, {255, 214, 102, 255}, {96, 96}});
  assets.AddSprite({"Background", S::Flat, {22, 26, 40, 255}, {64, 64}});
  assets.AddSprite({"BoardFrame", S::Panel, {30, 35, 54, 255}, {256, 256}});
  assets.AddSprite({"Holder", S::Panel, {28, 33, 50, 255}, {192, 192}});
  assets.AddSprite({"Panel", S::Panel, {36, 42, 64, 255}, {256, 256}});
  assets.AddSprite({"Dim", S::Flat, {8, 10, 18, 190}, {16, 16}});
  assets.AddSprite({"Toast", S::Button, {16, 19, 30, 235}, {256, 96}});
  assets.AddSprite({"ButtonPrimary", S::Button, {64, 156, 255, 255}, {256, 96}});
  assets.AddSprite({"ButtonSecondary", S::Button, {72, 82, 112, 255}, {256, 96}});
  assets.AddSprite({"RoundButton", S::Round, {52, 60, 88, 255}, {128, 128}});
  assets.AddSprite({"RotateSign", S::Round, {255, 255, 255, 230}, {128, 128}});
  assets.AddSprite({"Banner", S::Banner, {16, 18, 28, 255}, {256, 32}});
  assets.AddSprite({"Hand", S::Hand, {255, 236, 214, 255}, {128, 128}});
  assets.AddSprite({"Particle", S::Particle, {255, 255, 255, 255}, {16, 16}});
  assets.AddSprite({"NewBest", S::Banner, {255, 196, 61, 255}, {256, 64}});
  // One banner and one sound per match size, from two lines up.
  const Color32 matchColors[] = {{29, 171, 234, 255}, {138, 203, 42, 255}, {236, 212, 47, 255}, {245, 125, 35, 255},
                                 {244, 55, 152, 255}, {185, 100, 221, 255}, {242, 62, 68, 255}};
  for (int i = 0; i < 7; ++i) {
    assets.AddSprite({"Match_" + std::to_string(i), S::Banner, matchColors[i], {256, 64}});
    assets.AddClip({"match_" + std::to_string(i), false});
  }
  for (const char* name : {"click", "drag", "drop", "line_clear", "match", "new_best", "out_of_moves"})
    assets.AddClip({name, false});
  assets.AddClip({"music", true});
}
