/*
 * Sound requests go to the current engine's audio, while particle bursts and animator triggers are
 * only recorded here, as counts, times and a seed to be read back.
 */
#include "platform/media.h"

#include <cstring>

#include "platform/engine.h"

namespace {
// The value's bytes as a number (std::bit_cast is missing from the browser build's library).
template <class T>
uint64_t Bits(T value) {
  static_assert(sizeof(T) <= sizeof(uint64_t));
  // Zeroed first, because a float fills only four of the eight bytes.
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}
}  // namespace

void AudioSource::Play() {
  if (clip) Engine::Current().Audio().Play(*this);
}

void AudioSource::Stop() {
  // OnDestroy calls Stop too, so it must cope with there being no current engine.
  if (Engine::HasCurrent()) Engine::Current().Audio().Stop(*this);
}

bool AudioSource::IsPlaying() const { return Engine::Current().Audio().IsPlaying(*this); }

void ParticleEmitter::Play() {
  ++playCount;
  lastPlayTime = Engine::Current().Time();
  Vec3 at = gameObject->WorldPosition();
  burstSeed = Bits(lastPlayTime);
  // The multiply binds tighter than the XOR, so the order of the coordinates matters to the seed.
  for (float coordinate : {at.x, at.y}) burstSeed = burstSeed * 0x100000001B3ull ^ Bits(coordinate);
}

void Animator::SetTrigger(const std::string& name) {
  // A name's first firing creates its entry with a count of 0.
  auto& [count, at] = triggers[name];
  ++count;
  at = Engine::Current().Time();
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = triggers.find(name);
  return it == triggers.end() ? 0 : it->second.first;
}

double Animator::LastTriggerTime(const std::string& name) const {
  auto it = triggers.find(name);
  return it == triggers.end() ? -1 : it->second.second;
}
