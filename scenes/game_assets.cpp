/*
 * Fills the engine's assets with drawn pictures, each a name, a style, a colour and a size, and
 * with named sounds, and switches the symbols on the block pictures. Scenes and effects find these
 * entries by name, so a name changed here must change there too. Registration leaves the block
 * pictures without the stored symbol setting; ShowBlockPatterns applies it and has to run after
 * registration, because it skips pictures that do not exist yet.
 */
#include "scenes/game_assets.h"

#include "platform/assets.h"
#include "platform/engine.h"
#include "shell/block_colors.h"
#include "shell/store_keys.h"

void ShowBlockPatterns(Assets& assets, bool isShown) {
  using M = Sprite::Mark;
  // Matched to the block colours by position, so the list needs at least as many marks as there
  // are colour names, and reordering either one gives colours different symbols.
  const M marks[] = {M::Ring, M::Plus, M::Triangle, M::Diamond, M::Cross, M::Bars, M::Square};
  for (size_t i = 0; i < BlockColorNames().size(); ++i)
    if (Sprite* picture = assets.EditSprite(BlockColorNames()[i])) picture->mark = isShown ? marks[i] : M::None;
}

// Off until the player first turns it on: a missing entry reads as 0.
bool IsBlockPatternsOn() { return Engine::Current().GetStore().GetInt(StoreKeys::IS_BLOCK_PATTERNS, 0) == 1; }

void SetBlockPatterns(bool isOn) {
  Engine& engine = Engine::Current();
  engine.GetStore().SetInt(StoreKeys::IS_BLOCK_PATTERNS, isOn ? 1 : 0);
  // Changes the registered pictures themselves, so no object that shows one has to be told.
  ShowBlockPatterns(engine.GetAssets(), isOn);
}

void RegisterGameAssets(Assets& assets) {
  using S = Sprite::Style;
  // Names and colours are two lists read with the same index and must stay equally long and in the
  // same order.
  for (size_t i = 0; i < BlockColorNames().size(); ++i)
    assets.AddSprite({BlockColorNames()[i], S::Block, BlockColors()[i], {96, 96}});
  assets.AddSprite({"Cell", S::Cell, {38, 44, 64, 255}, {96, 96}});
  // White, unlike any block colour, so the one place left never reads as a yellow block.
  assets.AddSprite({"OneEmpty", S::Highlight, {236, 248, 255, 255}, {96, 96}});
  // The app icon reads the colours of this picture and of "Cell", so a change to either also
  // changes the icon.
  assets.AddSprite({"Background", S::Flat, {22, 26, 40, 255}, {64, 64}});
  assets.AddSprite({"BoardFrame", S::Panel, {30, 35, 54, 255}, {256, 256}});
  assets.AddSprite({"Holder", S::Panel, {28, 33, 50, 255}, {192, 192}});
  assets.AddSprite({"Panel", S::Panel, {36, 42, 64, 255}, {256, 256}});
  assets.AddSprite({"Plate", S::Panel, {44, 52, 82, 255}, {256, 256}});
  assets.AddSprite({"Dim", S::Flat, {8, 10, 18, 190}, {16, 16}});
  assets.AddSprite({"Toast", S::Button, {16, 19, 30, 235}, {256, 96}});
  assets.AddSprite({"ButtonPrimary", S::Button, {64, 156, 255, 255}, {256, 96}});
  assets.AddSprite({"ButtonDanger", S::Button, {226, 72, 80, 255}, {256, 96}});
  assets.AddSprite({"ButtonSecondary", S::Button, {72, 82, 112, 255}, {256, 96}});
  assets.AddSprite({"ButtonDaily", S::Button, {228, 140, 40, 255}, {256, 96}});
  assets.AddSprite({"RoundLight", S::Round, {255, 255, 255, 255}, {128, 128}});
  // White so that each user can tint it: the rotate button's glow is blue, the new-best ribbon's
  // is gold.
  assets.AddSprite({"Glow", S::Glow, {255, 255, 255, 255}, {128, 128}});
  assets.AddSprite({"Badge", S::Pill, {255, 222, 110, 255}, {128, 64}});
  assets.AddSprite({"SwitchTrack", S::Pill, {255, 255, 255, 255}, {168, 64}});
  assets.AddSprite({"SwitchKnob", S::Round, {250, 251, 255, 255}, {96, 96}});
  assets.AddSprite({"RoundButton", S::Round, {52, 60, 88, 255}, {128, 128}});
  assets.AddSprite({"RotateSign", S::Round, {255, 255, 255, 230}, {128, 128}});
  // The same sign as the one before, told apart by its opacity alone, 100 against 230.
  assets.AddSprite({"RotateSignFaded", S::Round, {255, 255, 255, 100}, {128, 128}});
  assets.AddSprite({"Banner", S::Banner, {16, 18, 28, 255}, {256, 32}});
  assets.AddSprite({"Hand", S::Hand, {255, 236, 214, 255}, {128, 128}});
  assets.AddSprite({"Particle", S::Particle, {255, 255, 255, 255}, {16, 16}});
  assets.AddSprite({"NewBest", S::Ribbon, {255, 196, 61, 255}, {512, 112}});
  // The house adverts: white, tinted by each promotion's colour.
  assets.AddSprite({"HouseAdStrip", S::Banner, {255, 255, 255, 255}, {256, 32}});
  assets.AddSprite({"HouseAdPanel", S::Panel, {255, 255, 255, 255}, {256, 256}});
  assets.AddSprite({"HouseAdBackdrop", S::Flat, {10, 12, 20, 240}, {16, 16}});
  // One banner and one sound per match size, from two lines up.
  const Color32 matchColors[] = {{29, 171, 234, 255}, {138, 203, 42, 255}, {236, 212, 47, 255}, {245, 125, 35, 255},
                                 {244, 55, 152, 255}, {185, 100, 221, 255}, {242, 62, 68, 255}};
  // The number is the count of lines less two: three lines cleared at once give index 1, so
  // "Match_1" and "match_1" with the caption "Triple!". The game scene looks up the same seven, so
  // its words and these colours must grow together.
  for (int i = 0; i < 7; ++i) {
    assets.AddSprite({"Match_" + std::to_string(i), S::Banner, matchColors[i], {256, 64}});
    assets.AddClip({"match_" + std::to_string(i), false});
  }
  for (const char* name : {"click", "drag", "drop", "line_clear", "match", "new_best", "out_of_moves"})
    assets.AddClip({name, false});
  // The one clip registered with true; the short effects above all pass false.
  assets.AddClip({"music", true});
}
