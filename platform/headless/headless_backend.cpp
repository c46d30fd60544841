/*
 * A source counts as playing from Play until Stop, however short its clip, since no time is
 * tracked here.
 */
#include "platform/headless/headless_backend.h"

#include "platform/media.h"

void HeadlessAudio::Play(const AudioSource& source) {
  played.push_back(source.clip->name + (source.mute ? " (muted)" : ""));
  playing.insert(&source);
}

void HeadlessAudio::Stop(const AudioSource& source) { playing.erase(&source); }

bool HeadlessAudio::IsPlaying(const AudioSource& source) const { return playing.count(&source) > 0; }
