/*
 * Keeps the sound and music choices in step between the store, the two static flags and the
 * settings toggles, and plays clips through the shared manager. Start loads the flags before it
 * touches toggles or music. The static players test their flag first, so a switched-off sound
 * returns before Instance can search for or create a manager.
 */
#include "shell/audio_manager.h"

#include "shell/store_keys.h"

namespace {
Log& EngineLog() { return Engine::Current().GetLog(); }
}  // namespace

void AudioManager::Start() {
  Store& store = Engine::Current().GetStore();
  isSFX = store.GetInt(StoreKeys::IS_SFX, 1) == 1;
  isMusic = store.GetInt(StoreKeys::IS_MUSIC, 1) == 1;
  if ((isSFX || isMusic) && !audioSource()) EngineLog().Warning("Audio Source not found!");
  if (Config::isFirstTime) FirstTimeInit();
  // Set without notifying, so that showing the stored state does not set off the toggles' change
  // handlers.
  if (toggleSFX) toggleSFX->SetIsOnWithoutNotify(isSFX);
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(isMusic);
  toggleSFXObject = ObjectRef(toggleSFX ? toggleSFX->gameObject : nullptr);
  toggleMusicObject = ObjectRef(toggleMusic ? toggleMusic->gameObject : nullptr);
  // The music bed starts with the manager and follows the music switch.
  Background();
}

void AudioManager::Click() {
  if (!isSFX) return;
  AudioManager* manager = Instance();
  if (!manager->audioClick) {
    EngineLog().Warning("Audio Click Clip not found!");
    return;
  }
  manager->audioClick->Play();
}

void AudioManager::Play(int index) {
  if (!isSFX) return;
  AudioManager* manager = Instance();
  // With two clips loaded, 0 and 1 pass while -1 and 2 only log a warning.
  if (index < 0 || index >= int(manager->audioClips.size()) || !manager->audioOther) {
    EngineLog().Warning("Audio Clip[" + std::to_string(index) + "] not found or AudioOther not found!");
    return;
  }
  manager->audioOther->clip = manager->audioClips[index];
  manager->audioOther->Play();
}

void AudioManager::Background() {
  if (!isMusic) return;
  AudioManager* manager = Instance();
  if (!manager->audioBackground)
    EngineLog().Warning("Audio Background Clip not found!");
  else
    manager->audioBackground->Play();
}

void AudioManager::ToggleSFX(bool flag) {
  Toggle* toggle = LiveToggle(toggleSFX, toggleSFXObject);
  // The live toggle wins; flag counts only when the toggle is missing or its scene is gone.
  isSFX = toggle ? toggle->isOn : flag;
  Engine::Current().GetStore().SetInt(StoreKeys::IS_SFX, isSFX ? 1 : 0);
  // Comes after the new value is set, so switching on is heard and switching off is silent.
  Click();
}

void AudioManager::ToggleMusic() {
  Click();
  Toggle* toggle = LiveToggle(toggleMusic, toggleMusicObject);
  if (toggle) isMusic = toggle->isOn;
  Engine::Current().GetStore().SetInt(StoreKeys::IS_MUSIC, isMusic ? 1 : 0);
  if (isMusic)
    Background();
  else if (audioBackground)
    audioBackground->Stop();
}

void AudioManager::FirstTimeInit() {
  Store& store = Engine::Current().GetStore();
  AudioManager* manager = Instance();
  // Only a missing key is written, so a choice already stored stays.
  if (!store.HasKey(StoreKeys::IS_SFX)) store.SetInt(StoreKeys::IS_SFX, manager->isSKFOnAwake ? 1 : 0);
  if (!store.HasKey(StoreKeys::IS_MUSIC)) store.SetInt(StoreKeys::IS_MUSIC, manager->isMusicOnAwake ? 1 : 0);
}
