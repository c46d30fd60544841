#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"

// Plays one clip at a time; starting a clip cuts off the one playing.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  const AudioClip* clip = nullptr;  // non-owning; owned by Assets
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;
  void Play();
  void Stop();
  bool IsPlaying() const;
  void Awake() override {
    if (playOnAwake) Play();
  }
  void OnDestroy() override { Stop(); }
};

// A burst of squares in the start colour from the object's position.
class ParticleEmitter : public ComponentOf<ParticleEmitter> {
 public:
  Color startColor{1, 1, 1, 1};
  int burstCount = 16;
  float lifetime = 0.8f;
  float speed = 2;  // world units per second
  float gravity = 1.2f;  // world units per second squared that the particles sink by
  void Play();
  int PlayCount() const { return playCount; }
  double LastPlayTime() const { return lastPlayTime; }
  // Picks the last burst's pattern of sparks; it follows from where and when
  // the burst began, so a run draws the same bursts whatever ran before it.
  uint64_t BurstSeed() const { return burstSeed; }

 private:
  int playCount = 0;
  double lastPlayTime = -1;
  uint64_t burstSeed = 0;
};

// Boolean parameters and triggers; the game reads and writes their state.
class Animator : public ComponentOf<Animator> {
 public:
  void SetBool(const std::string& name, bool value) { bools[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
  }
  void SetTrigger(const std::string& name);
  // How often the trigger was fired, and the game time of its last firing
  // (negative if never), for the backend's animation and for tests.
  int TriggerCount(const std::string& name) const;
  double LastTriggerTime(const std::string& name) const;

 private:
  std::map<std::string, bool> bools;
  std::map<std::string, std::pair<int, double>> triggers;
};
