/*
 * Changes values of scene objects over time. A builder gathers the settings of one motion and
 * hands it to the engine's list when played or destroyed; the handle it returns carries just an
 * id, looked up in that list on use. Advance, run once per time step, waits out delays, reads
 * start values, writes eased ones, drops finished motions and then runs their completion steps.
 * Motions on the same value are not merged: the later one in the list writes last.
 */
#include "platform/tween.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui.h"

namespace {
// Frame steps summed in float fall a little short of round durations.
constexpr float TIME_EPSILON = 1e-4f;
}  // namespace

// A handle may outlive the engine, so the engine is asked for before the id is looked up.
void TweenHandle::Cancel() const {
  if (id && Engine::HasCurrent()) Engine::Current().GetTweens().Cancel(id);
}

bool TweenHandle::IsActive() const { return id && Engine::HasCurrent() && Engine::Current().GetTweens().IsActive(id); }

// Ids count up from 1 and are not reused, so an old handle cannot match a newer motion, and 0
// stays free to mark a dead one.
TweenHandle Tweens::Start(Motion motion) {
  motion.id = nextId++;
  uint64_t id = motion.id;
  motions.push_back(std::move(motion));
  return TweenHandle(id);
}

void Tweens::Cancel(uint64_t id) {
  std::erase_if(motions, [&](const Motion& m) { return m.id == id; });
}

bool Tweens::IsActive(uint64_t id) const {
  return std::any_of(motions.begin(), motions.end(), [&](const Motion& m) { return m.id == id; });
}

bool Tweens::HasBusyMotion() const {
  return std::any_of(motions.begin(), motions.end(), [](const Motion& m) { return !m.isAmbient; });
}

bool Tweens::HasAmbientMotion() const {
  return std::any_of(motions.begin(), motions.end(), [](const Motion& m) { return m.isAmbient; });
}

Vec3 Tweens::Read(const Motion& m, SceneObject& o) const {
  switch (m.property) {
    case Property::WorldPosition: return o.WorldPosition();
    case Property::AnchoredX:
    case Property::AnchoredY:
    case Property::Anchored: return o.localPosition;
    case Property::Scale: return o.localScale;
    // Alpha travels in x as 0 to 1; an object without a Text reads as 0.
    case Property::TextAlpha: {
      auto* text = o.GetComponent<Text>();
      return {text ? text->color.a / 255.f : 0, 0, 0};
    }
  }
  return {};
}

void Tweens::Write(const Motion& m, SceneObject& o, Vec3 v) const {
  switch (m.property) {
    case Property::WorldPosition: o.SetWorldPosition(v); break;
    case Property::AnchoredX: o.localPosition.x = v.x; break;
    case Property::AnchoredY: o.localPosition.y = v.y; break;
    case Property::Anchored: o.localPosition.x = v.x, o.localPosition.y = v.y; break;
    case Property::Scale: o.localScale = v; break;
    // The clamp keeps the cast within a byte, and adding 0.5 rounds to the nearest: 0.5 gives
    // 127.5 + 0.5, stored as 128.
    case Property::TextAlpha:
      if (auto* text = o.GetComponent<Text>())
        text->color.a = static_cast<uint8_t>(std::clamp(v.x, 0.f, 1.f) * 255.f + 0.5f);
      break;
  }
}

void Tweens::Advance(float deltaTime) {
  std::vector<std::function<void()>> completions;
  size_t count = motions.size();
  for (size_t i = 0; i < count; ++i) {
    Motion& m = motions[i];
    SceneObject* target = m.target.Get();
    if (!target) {
      // Marked here and erased after the loop, so the indices hold during the pass. Its completion
      // step does not run.
      m.id = 0;  // dies with its target
      continue;
    }
    float step = deltaTime;
    if (!m.isStarted) {
      // With a delay of 0.1 and frames of 0.04, the delay runs 0.06, 0.02, -0.02; the third frame
      // starts the motion with a step of 0.02.
      m.delay -= step;
      if (m.delay > 1e-4f) continue;  // float sums of frame steps fall short of the delay
      step = -m.delay;  // the part of the frame after the delay
      m.isStarted = true;
      m.from = Read(m, *target);
    }
    m.elapsed += step;
    // A duration of zero or less is done at once, which also keeps the division by it below from
    // running.
    bool isDone = m.duration <= 0 || m.elapsed + TIME_EPSILON >= m.duration;
    Vec3 to = m.to;
    // Single-axis motions keep the other coordinates as they stand.
    if (m.property == Property::AnchoredX) to = {m.to.x, target->localPosition.y, target->localPosition.z};
    if (m.property == Property::AnchoredY) to = {target->localPosition.x, m.to.y, target->localPosition.z};
    // The last step writes the target itself: from + (to - from) * 1 can miss it.
    Write(m, *target, isDone ? to : Lerp(m.from, to, Ease(m.elapsed / m.duration)));
    if (isDone) {
      if (m.onComplete) completions.push_back(std::move(m.onComplete));
      m.id = 0;
    }
  }
  // Erased before the completion steps run, so a step finds its own motion no longer active.
  std::erase_if(motions, [](const Motion& m) { return m.id == 0; });
  // Completion steps run after the pass: they may start new motions.
  for (auto& step : completions) step();
}

TweenHandle TweenBuilder::Play() {
  isPlayed = true;
  return Engine::Current().GetTweens().Start(std::move(motion));
}

// A chain such as Tween::Scale(o, to, 0.2f).Delay(0.1f); starts at the semicolon, once its
// settings are in.
TweenBuilder::~TweenBuilder() {
  if (!isPlayed) Play();
}

namespace {
TweenBuilder Make(SceneObject* target, Tweens::Property property, Vec3 to, float duration) {
  TweenBuilder b;
  b.motion.target = ObjectRef(target);
  b.motion.property = property;
  b.motion.to = to;
  b.motion.duration = duration;
  return b;
}
}  // namespace

namespace Tween {
TweenBuilder Move(SceneObject* t, Vec3 to, float d) { return Make(t, Tweens::Property::WorldPosition, to, d); }
TweenBuilder AnchorX(SceneObject* t, float to, float d) { return Make(t, Tweens::Property::AnchoredX, {to, 0, 0}, d); }
TweenBuilder AnchorY(SceneObject* t, float to, float d) { return Make(t, Tweens::Property::AnchoredY, {0, to, 0}, d); }
TweenBuilder Anchor(SceneObject* t, Vec2 to, float d) { return Make(t, Tweens::Property::Anchored, {to.x, to.y, 0}, d); }
TweenBuilder Scale(SceneObject* t, Vec3 to, float d) { return Make(t, Tweens::Property::Scale, to, d); }
// The fade targets the Text's object, not the Text, which is looked up again at each read and
// write.
TweenBuilder FadeText(Text* t, float alpha, float d) {
  return Make(t ? t->gameObject : nullptr, Tweens::Property::TextAlpha, {alpha, 0, 0}, d);
}
}  // namespace Tween
