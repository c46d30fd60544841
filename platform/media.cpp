#include "platform/media.h"

#include "platform/engine.h"

void AudioSource::Play() {
  if (clip) Engine::Current().Audio().Play(*this);
}

void AudioSource::Stop() {
  if (Engine::HasCurrent()) Engine::Current().Audio().Stop(*this);
}

bool AudioSource::IsPlaying() const { return Engine::Current().Audio().IsPlaying(*this); }

void ParticleEmitter::Play() {
  ++playCount;
  lastPlayTime = Engine::Current().Time();
}

void Animator::SetTrigger(const std::string& name) {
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
