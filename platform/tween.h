#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"

class Text;

// A handle to a running motion. Cancel stops it where it stands without its
// completion step; a handle to a finished motion does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id(id) {}
  void Cancel() const;
  bool IsActive() const;
  bool IsValid() const { return id != 0; }

 private:
  uint64_t id = 0;
};

// Moves one value of one object from its value when the motion starts (after
// the delay) to a target over a duration, with the one default ease
// (quadratic ease-out). The motion dies with its target object.
class Tweens {
 public:
  enum class Property { WorldPosition, AnchoredX, AnchoredY, Anchored, Scale, TextAlpha };

  struct Motion {
    uint64_t id = 0;
    ObjectRef target;
    Property property = Property::WorldPosition;
    Vec3 to;
    float duration = 0;
    float delay = 0;
    // An ambient motion (a pulse that loops while the screen waits for the
    // player) is content with a few frames a second; see Engine::AmbientFrameSeconds.
    bool isAmbient = false;
    std::function<void()> onComplete;
    // Filled in when the delay is over.
    bool isStarted = false;
    Vec3 from;
    float elapsed = 0;
  };

  TweenHandle Start(Motion motion);
  void Cancel(uint64_t id);
  bool IsActive(uint64_t id) const;
  void Advance(float deltaTime);
  // Whether a motion that is not ambient runs (or waits out its delay).
  bool HasBusyMotion() const;
  bool HasAmbientMotion() const;
  size_t Count() const { return motions.size(); }
  void Clear() { motions.clear(); }

  static float Ease(float t) { return 1 - (1 - t) * (1 - t); }

 private:
  Vec3 Read(const Motion& m, SceneObject& o) const;
  void Write(const Motion& m, SceneObject& o, Vec3 value) const;
  std::vector<Motion> motions;
  uint64_t nextId = 1;
};

// The motions the game asks for, each returning a handle.
struct TweenBuilder {
  Tweens::Motion motion;
  TweenBuilder() = default;
  TweenBuilder(TweenBuilder&& other) noexcept : motion(std::move(other.motion)), isPlayed(other.isPlayed) {
    other.isPlayed = true;
  }
  TweenBuilder(const TweenBuilder&) = delete;
  TweenBuilder& operator=(const TweenBuilder&) = delete;
  TweenBuilder& Delay(float seconds) { motion.delay = seconds; return *this; }
  TweenBuilder& OnComplete(std::function<void()> step) { motion.onComplete = std::move(step); return *this; }
  TweenBuilder& Ambient() { motion.isAmbient = true; return *this; }
  TweenHandle Play();
  ~TweenBuilder();  // a builder not yet played plays when it goes out of scope

 private:
  bool isPlayed = false;
};

namespace Tween {
TweenBuilder Move(SceneObject* target, Vec3 worldTo, float duration);
TweenBuilder AnchorX(SceneObject* target, float to, float duration);
TweenBuilder AnchorY(SceneObject* target, float to, float duration);
TweenBuilder Anchor(SceneObject* target, Vec2 to, float duration);
TweenBuilder Scale(SceneObject* target, Vec3 to, float duration);
TweenBuilder FadeText(Text* target, float alpha, float duration);
}  // namespace Tween
