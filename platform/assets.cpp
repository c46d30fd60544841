#include "platform/assets.h"

#include "platform/scene_object.h"

Assets::Assets() = default;
Assets::~Assets() = default;

const Sprite* Assets::AddSprite(Sprite sprite) {
  auto& slot = sprites[sprite.name];
  slot = std::make_unique<Sprite>(std::move(sprite));
  return slot.get();
}

const Sprite* Assets::FindSprite(const std::string& name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second.get();
}

Sprite* Assets::EditSprite(const std::string& name) {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second.get();
}

const AudioClip* Assets::AddClip(AudioClip clip) {
  auto& slot = clips[clip.name];
  slot = std::make_unique<AudioClip>(std::move(clip));
  return slot.get();
}

const AudioClip* Assets::FindClip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second.get();
}

void Assets::RegisterTemplate(const std::string& name, std::function<std::unique_ptr<SceneObject>()> build) {
  templateBuilders[name] = std::move(build);
}

SceneObject* Assets::LoadTemplate(const std::string& name) {
  if (auto it = templates.find(name); it != templates.end()) return it->second.get();
  auto builder = templateBuilders.find(name);
  if (builder == templateBuilders.end()) return nullptr;
  return (templates[name] = builder->second()).get();
}
