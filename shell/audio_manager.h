#pragma once
#include <vector>

#include "platform/media.h"
#include "platform/ui.h"
#include "shell/singleton.h"

namespace AudioTags {
inline constexpr int DRAG = 0;
inline constexpr int DROP = 1;
}  // namespace AudioTags

// The switches for sound effects and music, kept across launches, and the
// common sound players. Every sound of the game obeys isSFX.
class AudioManager : public SingletonDontDestroy<AudioManager> {
 public:
  AudioSource* audioClick = nullptr;       // non-owning; may be null
  AudioSource* audioBackground = nullptr;  // non-owning; may be null
  std::vector<const AudioClip*> audioClips;
  AudioSource* audioOther = nullptr;  // non-owning; may be null
  Toggle* toggleSFX = nullptr;        // non-owning; may be null
  Toggle* toggleMusic = nullptr;      // non-owning; may be null
  bool isMusicOnAwake = true;
  bool isSKFOnAwake = true;
  static inline bool isSFX = true;
  static inline bool isMusic = true;

  AudioSource* audioSource() const { return gameObject->GetComponent<AudioSource>(); }
  void Start() override;

  static void Click();
  static void Play(int index);
  static void Background();
  void ToggleSFX(bool flag);
  void ToggleMusic();
  static void FirstTimeInit();

 private:
  // The toggles belong to the scene the manager was placed in and count as
  // missing once it is gone.
  Toggle* LiveToggle(Toggle* toggle, const ObjectRef& object) const { return object ? toggle : nullptr; }
  ObjectRef toggleSFXObject;
  ObjectRef toggleMusicObject;
};
