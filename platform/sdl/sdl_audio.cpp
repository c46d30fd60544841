/*
 * Turns clip names into stereo samples on first use, keeps them for later plays, and ties each
 * playing source to a mixer channel. Open must succeed before anything sounds; until then Play
 * only notes looping sources, which PlayWaiting starts afterwards. A source keeps its channel
 * after its clip ends, and only Stop returns it to the free list. Volume and mute changes reach
 * the mixer when Refresh runs.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/sdl/synth.h"

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
  if (!isOpen) return;
  // Halting comes first because the mixer reads straight from each clip's pcm, which is freed
  // along with clips.
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips) Mix_FreeChunk(clip->chunk);
  Mix_CloseAudio();
}

bool SdlAudio::Open() {
  if (isOpen) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
    return false;
  }
  // The exact format is asked for, so the synthesised samples need no conversion.
  if (Mix_OpenAudioDevice(SYNTH_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    problem = Mix_GetError();
    return false;
  }
  channelCount = Mix_AllocateChannels(8);
  // Pushed highest first, so the lowest channel is at the back and is handed out first.
  for (int c = channelCount - 1; c >= 0; --c) freeChannels.push_back(c);
  isOpen = true;
  return true;
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& name) {
  if (auto it = clips.find(name); it != clips.end()) return it->second->chunk;
  std::vector<float> mono = SynthesiseClip(name, SYNTH_RATE);
  auto clip = std::make_unique<Clip>();
  clip->pcm.resize(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i)
    clip->pcm[2 * i] = clip->pcm[2 * i + 1] = int16_t(std::lround(std::clamp(mono[i], -1.f, 1.f) * 32767));
  // The chunk points into pcm without copying, so pcm must not be resized from here on. The length
  // is in bytes: 100 mono samples become 200 values, 400 bytes.
  clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()), Uint32(clip->pcm.size() * 2));
  return (clips[name] = std::move(clip))->chunk;
}

int SdlAudio::TakeChannel() {
  if (freeChannels.empty()) {
    // Doubles the pool when none is free: with 8 channels taken it grows to 16, adds 15 down to 8,
    // and hands out 8.
    int grown = Mix_AllocateChannels(channelCount * 2);
    for (int c = grown - 1; c >= channelCount; --c) freeChannels.push_back(c);
    channelCount = grown;
  }
  int channel = freeChannels.back();
  freeChannels.pop_back();
  return channel;
}

int SdlAudio::VolumeOf(const AudioSource& source) {
  // A muted source keeps playing silently, so it stays in step when unmuted.
  return source.mute ? 0 : int(std::lround(std::clamp(source.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void SdlAudio::PlayWaiting(Engine& engine) {
  if (!isOpen || waiting.empty()) return;
  std::vector<const AudioSource*> live;
  engine.ForEachLiveObject([&](SceneObject& o) {
    auto* source = o.GetComponent<AudioSource>();
    // Compares addresses only, so an entry whose source is gone is dropped without being read.
    if (source && waiting.count(source)) live.push_back(source);
  });
  waiting.clear();
  for (const AudioSource* source : live) Play(*source);
}

void SdlAudio::Play(const AudioSource& source) {
  if (!source.clip) return;
  if (!isOpen) {
    // A loop still has something to play once the device opens; a short clip has not.
    if (source.loop || source.clip->isLoop) waiting.insert(&source);
    return;
  }
  Mix_Chunk* chunk = ChunkFor(source.clip->name);
  if (!chunk) return;
  auto it = channels.find(&source);
  // A source that already holds a channel reuses it, which is how its new clip replaces the old
  // one.
  int channel = it != channels.end() ? it->second : (channels[&source] = TakeChannel());
  Mix_HaltChannel(channel);
  Mix_Volume(channel, VolumeOf(source));
  bool loops = source.loop || source.clip->isLoop;
  Mix_PlayChannel(channel, chunk, loops ? -1 : 0);
}

void SdlAudio::Stop(const AudioSource& source) {
  waiting.erase(&source);
  auto it = channels.find(&source);
  if (it == channels.end()) return;
  Mix_HaltChannel(it->second);
  freeChannels.push_back(it->second);
  channels.erase(it);
}

bool SdlAudio::IsPlaying(const AudioSource& source) const {
  int channel = ChannelOf(source);
  // A paused channel still counts as playing.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

int SdlAudio::ChannelOf(const AudioSource& source) const {
  auto it = channels.find(&source);
  return it == channels.end() ? -1 : it->second;
}

void SdlAudio::SetPaused(bool paused) {
  if (!isOpen) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SdlAudio::Refresh(Engine& engine) {
  if (channels.empty()) return;
  // Only sources still in a scene are looked at: a freed one is never touched.
  engine.ForEachLiveObject([&](SceneObject& o) {
    auto* source = o.GetComponent<AudioSource>();
    if (!source) return;
    if (int channel = ChannelOf(*source); channel >= 0) Mix_Volume(channel, VolumeOf(*source));
  });
}
