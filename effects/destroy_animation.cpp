#include "effects/destroy_animation.h"

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace {
constexpr float TRAVEL_SECONDS = 1;
constexpr float REST_SECONDS = 3;
}  // namespace

void DestroyAnimation::Play(Vec3 endPos) {
  // Our emitters have no play-on-awake: the burst starts as the copy sets off.
  if (auto* emitter = gameObject->GetComponent<ParticleEmitter>()) emitter->Play();
  ObjectRef self(gameObject);
  Tween::Move(gameObject, endPos, TRAVEL_SECONDS).OnComplete([self] {
    Engine::Current().Destroy(self.Get(), REST_SECONDS);
  });
}
