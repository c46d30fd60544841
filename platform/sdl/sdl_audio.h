#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"

class Engine;
struct Mix_Chunk;

// Plays the synthesised clips through SDL_mixer. Each source owns one mixer
// channel while it has something to play, so a source's new clip cuts off its
// last one while other sources play on. Without an audio device it stays
// silent and says so once.
class SdlAudio : public AudioOutput {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device; false (and silence) when there is none.
  bool Open();
  // Starts the loops asked for before the device opened, those still in a
  // scene: a page opens it only at the player's first touch.
  void PlayWaiting(Engine& engine);
  bool IsOpen() const { return isOpen; }
  const std::string& Problem() const { return problem; }

  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  // Holds every channel while the app is in the background.
  void SetPaused(bool paused);
  // Follows changes to mute and volume of the sources that are playing.
  void Refresh(Engine& engine);
  // The mixer channel the source holds, or -1.
  int ChannelOf(const AudioSource& source) const;

 private:
  struct Clip {
    std::vector<int16_t> pcm;     // interleaved stereo
    Mix_Chunk* chunk = nullptr;   // owned; refers into pcm
  };
  Mix_Chunk* ChunkFor(const std::string& name);
  int TakeChannel();
  static int VolumeOf(const AudioSource& source);

  bool isOpen = false;
  std::string problem;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips;
  std::unordered_map<const AudioSource*, int> channels;  // keys are non-owning; dropped on Stop
  std::vector<int> freeChannels;
  std::set<const AudioSource*> waiting;  // non-owning; looked up among live objects before use
  int channelCount = 0;
};
