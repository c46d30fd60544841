#pragma once
#include "platform/math.h"

class SceneObject;

// Pictures of the menu made from the game's own pieces (cells, blocks, the
// hand, a light band), so they always look like the game and follow its
// settings, such as the block patterns.

// The emblem over the title: a little board with two blocks on it, under a glow.
SceneObject* BuildLogo(SceneObject* parent, Vec2 position);

enum class HowToPicture { Drag, ClearLine, Rotate };
// One small picture of How to play, centred at position, about 240 by 180.
SceneObject* BuildHowToPicture(SceneObject* parent, HowToPicture kind, Vec2 position);
