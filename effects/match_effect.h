#pragma once
#include "platform/assets.h"

// The picture and sound of one match size, set in the scene.
struct MatchEffect {
  const Sprite* image = nullptr;          // non-owning; owned by Assets
  const AudioClip* audioClip = nullptr;   // non-owning; owned by Assets
};
