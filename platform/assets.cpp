/*
 * Owns sprites, clips and templates by name and hands out plain pointers, which stay good as other
 * names are added; a template is built at its first load.
 */
#include "platform/assets.h"

#include "platform/scene_object.h"

namespace {
// The named entry of any of the owned kinds, or null.
template <class T>
T* Lookup(const std::map<std::string, std::unique_ptr<T>>& entries, const std::string& name) {
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : it->second.get();
}
}  // namespace

Assets::Assets() = default;
Assets::~Assets() = default;

const Sprite* Assets::AddSprite(Sprite sprite) {
  auto& slot = sprites[sprite.name];
  // Adding a name again destroys the earlier sprite, so pointers to that one must not be used
  // afterwards.
  slot = std::make_unique<Sprite>(std::move(sprite));
  return slot.get();
}

const Sprite* Assets::FindSprite(const std::string& name) const { return Lookup(sprites, name); }

Sprite* Assets::EditSprite(const std::string& name) { return Lookup(sprites, name); }

const AudioClip* Assets::AddClip(AudioClip clip) {
  auto& slot = clips[clip.name];
  slot = std::make_unique<AudioClip>(std::move(clip));
  return slot.get();
}

const AudioClip* Assets::FindClip(const std::string& name) const { return Lookup(clips, name); }

void Assets::RegisterTemplate(const std::string& name, std::function<std::unique_ptr<SceneObject>()> build) {
  // A template already built stays: a new builder under its name does not change later loads.
  templateBuilders[name] = std::move(build);
}

SceneObject* Assets::LoadTemplate(const std::string& name) {
  if (SceneObject* built = Lookup(templates, name)) return built;
  auto builder = templateBuilders.find(name);
  if (builder == templateBuilders.end()) return nullptr;
  // Kept under its name, so later loads return this same object, not a fresh copy.
  return (templates[name] = builder->second()).get();
}
