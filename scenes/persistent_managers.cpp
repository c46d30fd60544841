/*
 * Creates the objects that hold configuration, adverts, analytics and sound, then fills the audio
 * manager's players and clips before handing it back. Clips are looked up by name in the engine's
 * assets. Nothing is played here.
 */
#include "scenes/persistent_managers.h"

#include "platform/engine.h"
#include "platform/media.h"
#include "scenes/scene_builder.h"
#include "services/ad.h"
#include "services/analytics_init.h"
#include "services/crash_report_init.h"
#include "services/house_ad_view.h"
#include "shell/audio_manager.h"
#include "shell/config.h"

namespace {
// Each player gets its own child object and source, so one sound's clip, loop flag and volume can
// be set without touching another's.
AudioSource* Player(SceneObject* parent, const std::string& name, const std::string& clip, bool loop = false) {
  SceneObject* o = build::Object(name, parent);
  auto* source = o->AddComponent<AudioSource>();
  source->clip = Engine::Current().GetAssets().FindClip(clip);
  source->loop = loop;
  return source;
}
}  // namespace

AudioManager* BuildPersistentManagers() {
  Engine& engine = Engine::Current();
  engine.CreateObject("Config")->AddComponent<Config>();
  SceneObject* ad = engine.CreateObject("Ad");
  ad->AddComponent<Ad>();
  ad->AddComponent<HouseAdView>();
  SceneObject* analytics = engine.CreateObject("AnalyticsInit");
  analytics->AddComponent<AnalyticsInit>();
  // With the persistent manager, so that the crash side starts once per process.
  analytics->AddComponent<CrashReportInit>();
  SceneObject* audioObject = engine.CreateObject("AudioManager");
  audioObject->AddComponent<AudioSource>();
  auto* audio = audioObject->AddComponent<AudioManager>();
  audio->audioClick = Player(audioObject, "Click", "click");
  audio->audioOther = Player(audioObject, "Other", "drop");
  // The only player that loops; the others keep the default and end with their clip.
  audio->audioBackground = Player(audioObject, "Music", "music", true);
  audio->audioBackground->volume = 0.35f;
  const Assets& assets = engine.GetAssets();
  // Order matters to code that picks by index: 0 is the drag sound, 1 the drop.
  audio->audioClips = {assets.FindClip("drag"), assets.FindClip("drop")};
  return audio;
}
